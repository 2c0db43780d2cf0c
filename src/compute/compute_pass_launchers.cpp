// The launchers of the compute pass: one operation per kernel the pass offers, each with its
// kernel's fixed argument list, and the lazily made median and spread layers.
#include <algorithm>
#include <cstdint>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "compute/stacking_kernels.h"
#include "core/status_log.h"
#include "platform/dispatch.h"

namespace {

// Runs of consecutive rows per processor thread in the fused tracker stack.
constexpr int32_t kRowRunsPerThread = 4;

}  // namespace

// Runs one kernel on the argument list built up beforehand. A launcher resolves its layers, adds
// the arguments in the order the kernel reads them by position, and comes here last; a missing or
// extra argument would shift the ones after it. Resetting the error before Run lets GetError speak
// for this launch alone, and the list is emptied even when Run sets an error, so the next launcher
// starts at position 0.
void ComputePass::Launch(int32_t kernel, bool readBack) {
  SetReadBack(readBack);
  SetKernel(kernel);
  SetError(COMPUTE_OK);
  Run();
  ClearArgs();
}

// Without a context both sizes are 0, but two arguments are still added so that later positions do
// not move.
void ComputePass::AddSizeArgs() {
  AddIntArg(m_pContext != nullptr ? m_pContext->GetWidth() : 0);
  AddIntArg(m_pContext != nullptr ? m_pContext->GetHeight() : 0);
}

// One argument carries the filter as host pointer, Metal buffer and OpenCL buffer, so the same
// list serves whichever the run uses. The host and OpenCL pointers own nothing, so the pass's
// filter must stay unchanged until ClearArgs. Emptiness is tested because data() of an empty
// container need not be null.
void ComputePass::AddFilterArg() {
  auto arg = std::make_unique<KernelArg>();
  arg->m_pHost = m_pFilter.empty() ? nullptr : m_pFilter.data();
  arg->m_mtlBuffer = m_mtlFilter;
  arg->m_clBuffer = m_clFilter.get();
  m_args.push_back(std::move(arg));
}

// The count layer is only looked up here, not computed: the kernel gets whatever counts an earlier
// count stack left there. Callers append their own arguments, such as iterations and kappa, after
// m_nMaskEnabled.
void ComputePass::AddGatedMotionArgs(ComputeLayer* out) {
  AddGlobalBufferArg();
  AddLayerArg(out);
  AddLayerArg(FindLayer(m_pContext, kLayerCount, true, nullptr));
  AddImageMaskArg();
  AddMotionOffsetArgs();
  AddSizeArgs();
  AddIntArg(m_nMaskEnabled);
}

// With masked false the mask argument is left out rather than passed as null, so width and height
// directly follow the output layer. The choice must agree with the kernel launched next: the two
// spread stacks take no mask, the others do.
void ComputePass::AddZeroStackArgs(int32_t out, bool masked) {
  ComputeLayer* layer = FindLayer(m_pContext, out, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(layer);
  if (masked) AddImageMaskArg();
  AddSizeArgs();
}

// Null shifts mean the pass's own motion offsets; otherwise the given tables take their place in
// the list. The sizes and modes behind them keep their positions only as long as both branches add
// the same number of arguments.
void ComputePass::AddGatedAboveArgs(const MotionShiftTables* shifts) {
  AddImageMaskArg();
  if (shifts != nullptr) {
    AddShiftTableArgs(*shifts);
  } else {
    AddMotionOffsetArgs();
  }
  AddSizeArgs();
  AddIntArg(m_nMaskEnabled);
  AddShortArg(m_nMedianCeiling);
  AddShortArg(m_nAboveMode);
}

void ComputePass::AddDownsampleArgs(int32_t width, int32_t height, int32_t factor, int32_t radius) {
  AddIntArg(width);
  AddIntArg(height);
  AddIntArg(factor);
  AddIntArg(radius);
  AddFilterArg();
}

// Returns the layer if it exists, otherwise has the given stack make it and looks it up again.
// That stack goes through Launch, which changes the kernel, the read-back flag and the error and
// empties the argument list. Callers must therefore fetch these layers before adding their first
// argument.
ComputeLayer* ComputePass::LazyLayer(int32_t id, void (ComputePass::*stack)(int32_t)) {
  if (ComputeLayer* layer = FindLayer(m_pContext, id, false, nullptr)) return layer;
  // The layer is kept for later callers, so it must not depend on the image mask that happened to
  // be set when it was first asked for.
  SetImageMask(nullptr);
  (this->*stack)(id);
  if (GetError() != COMPUTE_OK) {
    // A failed stack is not kept as if it were the set's median or spread.
    ReleaseLayerById(id);
    // Null tells the launcher to stop before it adds arguments. With the layer released, the next
    // request stacks again instead of finding a bad result.
    return nullptr;
  }
  return FindLayer(m_pContext, id, false, nullptr);
}

// An existing layer is returned without any check against the images, so it has to be released
// when they change.
ComputeLayer* ComputePass::GetMedianLayer() { return LazyLayer(kLayerMedian, &ComputePass::StackMedianZero); }
ComputeLayer* ComputePass::GetSpreadLayer() { return LazyLayer(kLayerSpread, &ComputePass::StackSpreadZero); }
ComputeLayer* ComputePass::GetSpread9Layer() { return LazyLayer(kLayerSpread9, &ComputePass::StackSpread9Zero); }

// Stacks of all images.

void ComputePass::StackMedianZero(int32_t out) {
  AddZeroStackArgs(out, true);
  Launch(k_stack_median_zero, true);
}

void ComputePass::StackSpreadZero(int32_t out) {
  AddZeroStackArgs(out, false);
  Launch(k_stack_spread_zero, true);
}

void ComputePass::StackSpread9Zero(int32_t out) {
  AddZeroStackArgs(out, false);
  Launch(k_stack_spread9_zero, true);
}

void ComputePass::StackMaxZero(int32_t out) {
  AddZeroStackArgs(out, true);
  Launch(k_stack_max_zero, true);
}

void ComputePass::StackAverageZero(int32_t out) {
  AddZeroStackArgs(out, true);
  Launch(k_stack_avg_zero, true);
}

void ComputePass::StackKappaSigmaZero(int32_t out, int32_t iterations, float kappa) {
  AddZeroStackArgs(out, true);
  AddIntArg(iterations);
  AddFloatArg(kappa);
  Launch(k_stack_ksigma_regular_zero, true);
}

void ComputePass::StackKappaSigmaMedianZero(int32_t out, int32_t iterations, float kappa) {
  AddZeroStackArgs(out, true);
  AddIntArg(iterations);
  AddFloatArg(kappa);
  Launch(k_stack_ksigma_median_zero, true);
}

// Stacks along the current motion.

void ComputePass::StackMedianMotion(int32_t out) {
  // The offsets are brought up to date before AddMotionOffsetArgs lists them; otherwise a changed
  // motion would be stacked along its old path.
  UpdateMotionOffsets();
  AddGatedMotionArgs(FindLayer(m_pContext, out, true, nullptr));
  Launch(k_stack_median_motion, true);
}

// Takes neither the count layer nor m_nMaskEnabled, unlike the other motion stacks, so it builds
// its own list and needs no earlier count.
void ComputePass::StackMaxMotion(int32_t out) {
  UpdateMotionOffsets();
  ComputeLayer* layer = FindLayer(m_pContext, out, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(layer);
  AddImageMaskArg();
  AddMotionOffsetArgs();
  AddSizeArgs();
  Launch(k_stack_max_motion, true);
}

void ComputePass::StackAverageMotion(int32_t out) {
  UpdateMotionOffsets();
  AddGatedMotionArgs(FindLayer(m_pContext, out, true, nullptr));
  Launch(k_stack_avg_motion, true);
}

void ComputePass::StackKappaSigmaMotion(int32_t out, int32_t iterations, float kappa) {
  UpdateMotionOffsets();
  AddGatedMotionArgs(FindLayer(m_pContext, out, true, nullptr));
  AddIntArg(iterations);
  AddFloatArg(kappa);
  Launch(k_stack_ksigma_regular_motion, true);
}

void ComputePass::StackKappaSigmaMedianMotion(int32_t out, int32_t iterations, float kappa) {
  UpdateMotionOffsets();
  AddGatedMotionArgs(FindLayer(m_pContext, out, true, nullptr));
  AddIntArg(iterations);
  AddFloatArg(kappa);
  Launch(k_stack_ksigma_median_motion, true);
}

// The tracker's stacks.

void ComputePass::StackCount(bool readBack, bool rebuild) {
  // Passing rebuild as false reuses the offsets of an earlier call, which suits several launches
  // along one motion; the first launch after a change of motion needs true.
  if (rebuild) UpdateMotionOffsets();
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* counts = FindLayer(m_pContext, kLayerCount, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(median);
  AddLayerArg(counts);
  AddMotionOffsetArgs();
  AddSizeArgs();
  AddShortArg(m_nMedianCeiling);
  AddShortArg(m_nThreshold);
  Launch(k_stack_count, readBack);
}

// Passes the spread9 layer as a further input and, unlike StackCount, no median ceiling.
void ComputePass::StackCountSpread(bool readBack, bool rebuild) {
  if (rebuild) UpdateMotionOffsets();
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* spread = GetSpread9Layer();
  if (spread == nullptr) return;
  ComputeLayer* counts = FindLayer(m_pContext, kLayerCount, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(median);
  AddLayerArg(spread);
  AddLayerArg(counts);
  AddMotionOffsetArgs();
  AddSizeArgs();
  AddShortArg(m_nThreshold);
  Launch(k_stack_count_spread, readBack);
}

// The kernel takes the output layer before the input layer, the reverse of the parameters here.
void ComputePass::StackMedianAbove(int32_t in, int32_t out, bool readBack, bool rebuild) {
  if (rebuild) UpdateMotionOffsets();
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  ComputeLayer* inLayer = FindLayer(m_pContext, in, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(median);
  AddLayerArg(outLayer);
  AddLayerArg(inLayer);
  AddGatedAboveArgs();
  Launch(k_stack_median_abv, readBack);
}

void ComputePass::StackMedianAboveSpread(int32_t in, int32_t out, bool readBack, bool rebuild) {
  if (rebuild) UpdateMotionOffsets();
  // Both lazy layers are fetched before the first argument is added: making the spread after the
  // median was listed would launch a stack on a half-built list and then empty it.
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* spread = GetSpread9Layer();
  if (spread == nullptr) return;
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  ComputeLayer* inLayer = FindLayer(m_pContext, in, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(median);
  AddLayerArg(spread);
  AddLayerArg(outLayer);
  AddLayerArg(inLayer);
  AddGatedAboveArgs();
  Launch(k_stack_median_abv_spread, readBack);
}

// Counting and the gated median take two launches off the processor, but one fused kernel on it.
// Both ways leave the counts in kLayerCount and the median in the out layer.
void ComputePass::StackCountMedianAboveSpread(int32_t out, bool readBack, bool rebuild) {
  if (!RunsOnCpu()) {
    StackCountSpread(readBack, rebuild);
    // The count launch has already rebuilt the offsets if asked to, so this one passes false. Its
    // input is the count layer just written.
    StackMedianAboveSpread(kLayerCount, out, readBack, false);
    return;
  }
  if (rebuild) UpdateMotionOffsets();
  // Checked before the output and count layers are looked up, so a failed median or spread does
  // not create them. RunCountMedianAboveSpread then finds both layers without stacking again.
  if (GetMedianLayer() == nullptr || GetSpread9Layer() == nullptr) return;
  RunCountMedianAboveSpread(FindLayer(m_pContext, out, true, nullptr), FindLayer(m_pContext, kLayerCount, true, nullptr),
                            nullptr, {}, readBack);
}

// Stacks several motions in one processor run, each with its own shift tables and output layers.
// An empty list does nothing, and the pass's own motion offsets are not used.
void ComputePass::StackCountMedianAboveSpreadMotions(std::span<const MotionStackOutput> motions) {
  if (motions.empty()) return;
  if (!RunsOnCpu()) {
    SetError(COMPUTE_ERROR_LAUNCH);
    ReportComputeError(COMPUTE_ERROR_LAUNCH);
    return;
  }
  // One motion without tables stops the whole call before anything is written. A null in the first
  // would make AddGatedAboveArgs fall back to the pass's own offsets, and a null in a later one
  // would be dereferenced.
  for (const MotionStackOutput& m : motions) {
    if (m.shifts == nullptr) return;
  }
  RunCountMedianAboveSpread(motions.front().aboveSpread, motions.front().counts, motions.front().shifts,
                            motions.subspan(1), true);
}

// The first motion fills the fixed arguments and the others follow as a counted tail, so a single
// motion is simply the case with an empty tail.
void ComputePass::RunCountMedianAboveSpread(ComputeLayer* out, ComputeLayer* counts, const MotionShiftTables* shifts,
                                            std::span<const MotionStackOutput> more, bool readBack) {
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* spread = GetSpread9Layer();
  if (spread == nullptr) return;
  AddGlobalBufferArg();
  AddLayerArg(median);
  AddLayerArg(spread);
  AddLayerArg(out);
  AddLayerArg(counts);
  AddGatedAboveArgs(shifts);
  AddCountFloorArg(*median, *spread);
  // The count tells the kernel how many groups follow. For three motions it is 2, and each group
  // is the median layer, the count layer and kArrayCount shift arrays.
  AddIntArg(static_cast<int32_t>(more.size()));
  for (const MotionStackOutput& m : more) {
    AddLayerArg(m.aboveSpread);
    AddLayerArg(m.counts);
    AddShiftTableArgs(*m.shifts);
  }
  // The kernel function is handed over directly instead of by id through Launch, so the flag, the
  // error and the final ClearArgs are handled here. With m_nSlices at 8 the run is asked for 8 * 4
  // = 32 slices; a negative value counts as 0.
  SetReadBack(readBack);
  SetError(COMPUTE_OK);
  // Several runs of rows per thread keep the threads busy where the gate opens unevenly.
  RunCpuSlices(&StackCountMedianAboveSpreadKernel, std::max(m_nSlices, 0) * kRowRunsPerThread);
  ClearArgs();
}

// Adds one argument per array, holding only a host pointer into the caller's tables, which must
// therefore outlive the run.
void ComputePass::AddShiftTableArgs(const MotionShiftTables& shifts) {
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) {
    auto arg = std::make_unique<KernelArg>();
    // The kernels only read the arrays.
    arg->m_pHost = const_cast<MotionShiftTables&>(shifts).Array(i);
    m_args.push_back(std::move(arg));
  }
}

// Switching the hold either way forgets the held source, so the next AddCountFloorArg fills the
// plane afresh. While it is held, only the layers' addresses, the plane size and the threshold are
// compared, not the pixels; call this again after the median or spread is rewritten in place.
void ComputePass::HoldCountFloor(bool hold) {
  m_bHoldCountFloor = hold;
  m_heldCountFloor = CountFloorSource{};
}

// Adds a per-pixel plane worked out from the median, the spread and the threshold. If there is no
// context or a layer is missing or too small, the argument is still added with a null host
// pointer, so the motion count behind it keeps its position.
void ComputePass::AddCountFloorArg(const ComputeLayer& median, const ComputeLayer& spread) {
  // Widened before multiplying, since 50000 * 50000 = 2500000000 does not fit in int32_t.
  const size_t plane = m_pContext != nullptr ? static_cast<size_t>(m_pContext->GetWidth()) *
                                                   static_cast<size_t>(m_pContext->GetHeight())
                                             : 0;
  auto arg = std::make_unique<KernelArg>();
  if (plane > 0 && median.m_pPixels != nullptr && spread.m_pPixels != nullptr && median.m_nBytes >= plane * 2 &&
      spread.m_nBytes >= plane * 2) {
    const CountFloorSource source{median.m_pPixels, spread.m_pPixels, plane, m_nThreshold};
    // Without a hold the plane is filled on every call; with one, a run of calls on the same
    // layers and threshold fills it once.
    if (!m_bHoldCountFloor || m_heldCountFloor != source) {
      m_countFloorPixels.resize(plane);
      const std::vector<int32_t>& steps = m_countFloor.Steps(m_nThreshold);
      constexpr size_t kPixelsPerBlock = 65536;
      // Each block writes only its own range of the plane and the steps are only read, so the
      // blocks need no lock. A plane of 1000000 pixels makes 16 blocks at 65536 pixels each, the
      // last one partly filled.
      platform::ParallelFor(plane, kPixelsPerBlock, [&](size_t begin, size_t end) {
        SpreadCountFloor::Fill(steps, median.m_pPixels + begin, spread.m_pPixels + begin, end - begin,
                               m_countFloorPixels.data() + begin);
      });
      m_heldCountFloor = m_bHoldCountFloor ? source : CountFloorSource{};
    }
    // Points into a member vector, so it stays valid after this method returns, until the plane is
    // next resized.
    arg->m_pHost = m_countFloorPixels.data();
  }
  m_args.push_back(std::move(arg));
}

void ComputePass::DetectAboveThreshold(int32_t in, int32_t out) {
  DetectAboveThreshold(FindLayer(m_pContext, in, true, nullptr), FindLayer(m_pContext, kLayerCount, true, nullptr),
                       out);
}

// Takes the layers directly, so the counts may come from any layer, such as one motion's own
// output, and not just kLayerCount.
void ComputePass::DetectAboveThreshold(ComputeLayer* in, ComputeLayer* counts, int32_t out) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddLayerArg(in);
  AddLayerArg(counts);
  AddLayerArg(outLayer);
  AddSizeArgs();
  AddShortArg(m_nThreshold);
  Launch(k_detector_abv, true);
}

// Works straight on the layers' host pixels with no argument list, kernel launch or error code.
// The pixels must have been read back to the host before.
void ComputePass::DetectAboveThresholdMarks(const ComputeLayer& in, const ComputeLayer& counts,
                                            std::vector<DetectorMark>& marks) const {
  if (m_pContext == nullptr) return;
  const int w = m_pContext->GetWidth(), h = m_pContext->GetHeight();
  const size_t bytes = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * sizeof(uint16_t);
  // Layers without host pixels or with too few bytes end the call with marks untouched. An image
  // of 100 x 50 needs 100 * 50 * 2 = 10000 bytes in each layer.
  if (in.m_pPixels == nullptr || counts.m_pPixels == nullptr || in.m_nBytes < bytes || counts.m_nBytes < bytes) return;
  // As the kernel: a mark needs at least half of the context's images counted.
  ::DetectAboveThresholdMarks(in.m_pPixels, counts.m_pPixels, w, h, m_nThreshold, m_pContext->GetLayerCount() / 2,
                              marks);
}

// Calibration.

void ComputePass::CalPreSmooth(int32_t in, int32_t out) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddGlobalBufferArg();
  // Looked up without creating it, so a missing dark stays missing; m_nDarkPresent below is passed
  // along with it.
  AddLayerArg(FindLayer(m_pContext, kLayerCalibrationDark, false, nullptr));
  AddLayerArg(FindLayer(m_pContext, in, false, nullptr));
  AddLayerArg(outLayer);
  AddIntArg(m_nDarkPresent);
  AddIntArg(m_nFlatPresent);
  AddFloatArg(m_fCalScale);
  AddFloatArg(m_fFlatLevel);
  AddFloatArg(m_fNormScale);
  AddFloatArg(m_fPedestal);
  AddSizeArgs();
  AddShortArg(static_cast<uint16_t>(m_nFrameIndex));
  Launch(k_cal_pre_smooth, true);
}

void ComputePass::CalSmooth(int32_t out) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  ComputeLayer* calibrated = FindLayer(m_pContext, kLayerCalibrated, true, nullptr);
  ComputeLayer* smoothInput = FindLayer(m_pContext, kLayerSmoothInput, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(calibrated);
  AddLayerArg(smoothInput);
  AddLayerArg(outLayer);
  AddIntArg(m_nSmoothEnable);
  AddIntArg(m_nSmoothLimit);
  AddFloatArg(m_fSmoothLevel);
  AddIntArg(m_nSmoothPass);
  AddSizeArgs();
  AddIntArg(m_nSmoothFinal);
  AddShortArg(static_cast<uint16_t>(m_nSmoothWindow));
  AddShortArg(static_cast<uint16_t>(m_nFrameIndex));
  Launch(k_cal_smooth, true);
}

// Star extraction.

void ComputePass::DetectStars(int32_t in, int32_t out, int32_t width, int32_t height) {
  ComputeLayer* inLayer = FindLayer(m_pContext, in, true, nullptr);
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddLayerArg(inLayer);
  AddLayerArg(outLayer);
  AddFloatArg(m_fDetectLevel);
  AddIntArg(width);
  AddIntArg(height);
  AddShortArg(static_cast<uint16_t>(m_nDetectMode));
  Launch(k_detector_star_extractor, true);
}

void ComputePass::DetectSaturated(ComputeLayer* source, int32_t out, int32_t width, int32_t height, int32_t threshold,
                                  int32_t background) {
  // A cleared layer keeps marks of an earlier run from carrying over into this one.
  ComputeLayer* outLayer = GetClearedLayer(m_pContext, out);
  AddLayerArg(source);
  AddLayerArg(outLayer);
  AddIntArg(width);
  AddIntArg(height);
  AddIntArg(threshold);
  AddIntArg(background);
  Launch(k_detector_saturated, true);
}

// First half of a downsample, reading one image of the global buffer by its index. The result is
// not read back, since it is meant as input for ComputeLayerDownsampleCol, which does read back.
void ComputePass::ComputeLayerDownsampleRow(int32_t image, int32_t out, int32_t width, int32_t height, int32_t factor,
                                            int32_t radius) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(outLayer);
  AddIntArg(image);
  AddDownsampleArgs(width, height, factor, radius);
  Launch(k_downsample_row, false);
}

// The same row step for a source that is a layer instead of an image in the global buffer, hence
// no image index.
void ComputePass::ComputeLayerDownsampleRow2(ComputeLayer* source, int32_t out, int32_t width, int32_t height,
                                             int32_t factor, int32_t radius) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddLayerArg(source);
  AddLayerArg(outLayer);
  AddDownsampleArgs(width, height, factor, radius);
  Launch(k_downsample_row2, false);
}

void ComputePass::ComputeLayerDownsampleCol(int32_t in, int32_t out, int32_t width, int32_t height, int32_t factor,
                                            int32_t radius) {
  ComputeLayer* inLayer = FindLayer(m_pContext, in, false, nullptr);
  // The input must already exist, normally as the output of a row step under the same id. Creating
  // it here would downsample an image nobody had filled. On this return no argument has been added
  // and the pass's error is left as it was.
  if (inLayer == nullptr) {
    AddStatus0("Error: ComputeLayerDownsampleCol: Input layer not defined", false);
    return;
  }
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  AddLayerArg(inLayer);
  AddLayerArg(outLayer);
  AddDownsampleArgs(width, height, factor, radius);
  Launch(k_downsample_col, true);
}

// Streak images.

void ComputePass::StreakImage1(int32_t out, int32_t image, float sigma) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  // Both set layers come before the first argument, as making either one empties the list.
  ComputeLayer* median = GetMedianLayer();
  if (median == nullptr) return;
  ComputeLayer* spread = GetSpread9Layer();
  if (spread == nullptr) return;
  AddGlobalBufferArg();
  AddLayerArg(outLayer);
  AddLayerArg(median);
  AddLayerArg(spread);
  AddSizeArgs();
  AddIntArg(image);
  AddFloatArg(sigma);
  Launch(k_streak_img1, true);
}

void ComputePass::StreakImage2(int32_t in, int32_t out) {
  ComputeLayer* outLayer = FindLayer(m_pContext, out, true, nullptr);
  ComputeLayer* inLayer = FindLayer(m_pContext, in, true, nullptr);
  AddGlobalBufferArg();
  AddLayerArg(outLayer);
  AddLayerArg(inLayer);
  AddSizeArgs();
  Launch(k_streak_img2, true);
}

// The order matches ReadMosaicArgs: raw at 0, the outputs at 1 to 3, width, height and pattern
// kind at 4 to 6. The luminance kernels write only out1. Width and height are those of the raw
// image, so a superpixel run on 4001 x 3000 fills 2000 x 1500 output pixels.
void ComputePass::Debayer(int32_t kernel, ComputeLayer* raw, ComputeLayer* out1, ComputeLayer* out2,
                          ComputeLayer* out3, int32_t width, int32_t height, int32_t patternKind) {
  AddLayerArg(raw);
  AddLayerArg(out1);
  AddLayerArg(out2);
  AddLayerArg(out3);
  AddIntArg(width);
  AddIntArg(height);
  AddIntArg(patternKind);
  Launch(kernel, true);
}
