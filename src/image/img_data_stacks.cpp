// Stacks of the image set on the image's compute pass, the mask square of the motion stacks and
// the star-extractor passes.
#include <algorithm>
#include <cstddef>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "image/img_data.h"

namespace {

// Builds combined images from the frame set through the image's ComputePass. GetStackKernelId
// turns a kind and method index into a numeric code, and CombineFramesToLayer sets up the pass and
// runs that code into a chosen layer. Median and spread stacks are looked up first and computed
// only when their layer is not there yet. PrepareComputePass has to come before each computation,
// since the pass object is shared and keeps its settings between calls.
constexpr int kStackMethods = 6;
// Codes by method index: frames as they are, and along the motion.
constexpr int32_t kZeroMotionCodes[kStackMethods] = {102, 108, 106, 102, 143, 145};
// Parallel to the table above: index 2 is the maximum in both, 106 without motion and 107 along
// it. Index 0 differs in kind, pairing the plain median 102 with the median above spread 104.
constexpr int32_t kMotionCodes[kStackMethods] = {104, 109, 107, 103, 144, 146};
// Not handled by RunStackCode; CombineFramesToLayer tests for it separately because it needs
// thresholds and an extra layer.
constexpr int32_t kCodeMedianAboveSpread = 104;
// These two settings are shared by the four kappa-sigma codes, 143 to 146.
constexpr int32_t kKappaSigmaIterations = 5;
constexpr float kKappaSigmaKappa = 2.0f;
// The reference-time mode (the middle of the set) of an image without a context.
constexpr int32_t kDefaultReferenceTimeMode = 1;

// The pointer still belongs to the layer, so it is good only as long as the layer keeps its
// buffer.
uint16_t* PixelsOf(ComputeLayer* layer) { return layer != nullptr ? layer->m_pPixels : nullptr; }

// Runs the operation of a stacking code into out; false for an unknown code.
bool RunStackCode(ComputePass& pass, int32_t code, int32_t out) {
  switch (code) {
    case 102: pass.StackMedianZero(out); return true;
    case 103: pass.StackMedianMotion(out); return true;
    case 106: pass.StackMaxZero(out); return true;
    case 107: pass.StackMaxMotion(out); return true;
    case 108: pass.StackAverageZero(out); return true;
    case 109: pass.StackAverageMotion(out); return true;
    case 110: pass.StackSpreadZero(out); return true;
    case 111: pass.StackSpread9Zero(out); return true;
    case 143: pass.StackKappaSigmaZero(out, kKappaSigmaIterations, kKappaSigmaKappa); return true;
    case 144: pass.StackKappaSigmaMotion(out, kKappaSigmaIterations, kKappaSigmaKappa); return true;
    case 145: pass.StackKappaSigmaMedianZero(out, kKappaSigmaIterations, kKappaSigmaKappa); return true;
    case 146: pass.StackKappaSigmaMedianMotion(out, kKappaSigmaIterations, kKappaSigmaKappa); return true;
    default: return false;
  }
}

}  // namespace

// Kind 0 takes the codes without motion, kind 1 those along the motion, and kind 2 is always 104,
// whatever the index. Kind 1 with index 2 gives 107, which runs StackMaxMotion. An unknown kind or
// an index outside 0 to 5 leaves the code 0, which RunStackCode refuses.
void GetStackKernelId(int32_t* code, int kind, int methodIndex) {
  *code = 0;
  if (kind == 2) {
    *code = kCodeMedianAboveSpread;
    return;
  }
  if (methodIndex < 0 || methodIndex >= kStackMethods) return;
  if (kind == 0) *code = kZeroMotionCodes[methodIndex];
  if (kind == 1) *code = kMotionCodes[methodIndex];
}

// Brings the shared pass back to this image's context, frames and mask. Settings of a single
// operation, such as motion or thresholds, are left to the caller to set afterwards.
void CImgData::PrepareComputePass(const int32_t* mask, int slices) {
  m_pComputePass->SetGpuContext(m_pContext);
  m_pComputePass->SetFrameData(m_pFrames.get());
  m_pComputePass->SetImageMask(mask);
  m_pComputePass->SetExecutionMode(0);
  // Zero or less asks for one slice per CPU thread of the context, or 0 when there is no context.
  // RunAlignExtractor passes 1 to run unsliced.
  if (slices <= 0) slices = m_pContext != nullptr ? m_pContext->GetCpuThreadCount() : 0;
  m_pComputePass->SetCpuSliceCount(slices);
}

ComputeLayer* CImgData::ComputeMedianStack() {
  // A median layer that already exists is returned as it is, without touching the settings of the
  // pass.
  if (ComputeLayer* layer = m_pComputePass->FindLayer(m_pContext, kLayerMedian, false, nullptr)) return layer;
  PrepareComputePass(nullptr);
  return m_pComputePass->GetMedianLayer();
}

uint16_t* CImgData::GetMedianStack() { return PixelsOf(ComputeMedianStack()); }

uint16_t* CImgData::GetSpreadStack() {
  if (ComputeLayer* layer = m_pComputePass->FindLayer(m_pContext, kLayerSpread9, false, nullptr)) {
    return layer->m_pPixels;
  }
  PrepareComputePass(nullptr);
  return PixelsOf(m_pComputePass->GetSpread9Layer());
}

// Sets a square of side 2r + 1 around (x, y), cut off at the image edges. With x = 5 and r = 10
// the columns run from 0 to 15. r = 0 marks one pixel, and a square wholly outside marks nothing
// because its range is empty. The layer must have the image's width and height.
void CImgData::MarkSquare(int x, int y, int r, uint16_t* layer, uint16_t value) const {
  if (r < 0 || layer == nullptr) return;
  const int x0 = std::max(x - r, 0), x1 = std::min(x + r, m_nWidth - 1);
  const int y0 = std::max(y - r, 0), y1 = std::min(y + r, m_nHeight - 1);
  for (int j = y0; j <= y1; ++j) {
    for (int i = x0; i <= x1; ++i) layer[static_cast<size_t>(j) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(i)] = value;
  }
}

ComputeLayer* CImgData::CombineFramesToLayer(int32_t code, const int32_t* mask, int maskX, int maskY,
                                             int maskHalfSize, double x0, double y0, double x1, double y1,
                                             int32_t outLayer) {
  // An image outside a loaded set (no global buffer) has no frames to combine.
  if (m_pContext == nullptr) return nullptr;
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(mask);
  pass.SetMotionParameters(x0, y0, x1, y1);
  // Clears any track left in the pass, so the motion comes from the two end points given above.
  pass.SetCustomTrack(nullptr);
  pass.SetReferenceTimeMode(m_pImageContext != nullptr ? m_pImageContext->GetComputePassOption()
                                                      : kDefaultReferenceTimeMode);
  // Switched off first, since the pass may still have the mask enabled from an earlier call; it is
  // enabled only when none of the three mask values is -1.
  pass.SetMaskEnabled(0);
  if (maskX != -1 && maskY != -1 && maskHalfSize != -1) {
    pass.SetMaskEnabled(1);
    ComputeLayer* square = pass.GetClearedLayer(m_pContext, kLayerCount);
    const int frames = m_nFrameCount > 0 ? m_nFrameCount : (m_pContext != nullptr ? m_pContext->GetLayerCount() : 0);
    // Marked pixels hold the number of frames, limited to what 16 bits can store; the rest of the
    // cleared layer stays 0.
    MarkSquare(maskX, maskY, maskHalfSize, square->m_pPixels, static_cast<uint16_t>(std::clamp(frames, 0, 65535)));
    // The square was drawn in the layer's host pixels, so it is uploaded before the stacking
    // operation runs.
    UploadLayer(m_pContext, square);
  }
  if (code == kCodeMedianAboveSpread) {
    // The ceiling, threshold and mode are read from the pass by the operation, so they are set
    // before it is started.
    pass.SetMedianCeiling(m_nThreshold);
    pass.SetThresholdAboveMedian(m_nMinThreshold);
    pass.SetAboveMedianMode(0);
    pass.StackMedianAboveSpread(kLayerCount, outLayer, true, true);
  } else {
    RunStackCode(pass, code, outLayer);
  }
  return pass.FindLayer(m_pContext, outLayer, false, nullptr);
}

uint16_t* CImgData::CombineFrames(int32_t code, const int32_t* mask, int maskX, int maskY, int maskHalfSize,
                                  double x0, double y0, double x1, double y1, int32_t outLayer) {
  return PixelsOf(CombineFramesToLayer(code, mask, maskX, maskY, maskHalfSize, x0, y0, x1, y1, outLayer));
}

// Leaves the detections as nonzero pixels in the layer out and, when hits is given, also lists
// them. Hits are appended, so a caller wanting only this run's must pass an empty list. They come
// column by column, ordered by x and then by y.
void CImgData::RunStarExtractor(int32_t in, int32_t out, int width, int height, int16_t flag, float level,
                                std::vector<DETECTOR_HIT>* hits) {
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr);
  pass.SetDetectLevel(level);
  pass.SetDetectMode(flag);
  // Cleared before detection, because each nonzero pixel left in it would be listed as a hit.
  ComputeLayer* output = pass.GetClearedLayer(m_pContext, out);
  pass.DetectStars(in, out, width, height);
  if (hits == nullptr || output == nullptr || output->m_pPixels == nullptr) return;
  const size_t w = static_cast<size_t>(output->m_nWidth);
  for (int x = 0; x < output->m_nWidth; ++x) {
    for (int y = 0; y < output->m_nHeight; ++y) {
      if (output->m_pPixels[static_cast<size_t>(y) * w + static_cast<size_t>(x)] != 0) hits->push_back({x, y, 0});
    }
  }
}

// Fills the argument list by hand instead of using a pass method: input layer, output layer,
// level, width, height. The kernel takes its arguments by position, so this order must match its
// parameters.
void CImgData::RunAlignExtractor(int32_t in, int32_t out, int width, int height, float level) {
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr, 1);
  ComputeLayer* output = pass.GetClearedLayer(m_pContext, out);
  pass.AddLayerArg(pass.FindLayer(m_pContext, in, true, nullptr));
  pass.AddLayerArg(output);
  pass.AddFloatArg(level);
  pass.AddIntArg(width);
  pass.AddIntArg(height);
  pass.SetReadBack(true);
  pass.SetKernel(k_detector_align_extractor);
  // Resets the error state, so that what is found there after Run belongs to this kernel.
  pass.SetError(COMPUTE_OK);
  pass.Run();
  // Empties the list again; otherwise the next kernel's arguments would be added behind these.
  pass.ClearArgs();
}
