// Calibration and background flattening of one frame of an image set on the image's compute pass.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"

namespace {

// Calibrates one frame through the image's compute pass, then smooths the result in repeated
// passes when iterations are requested. Parameters travel as state set on the pass, so the setters
// come before the kernel call they serve. The layer pointer moves from the calibrated layer to the
// smoothing output, and the last one held is both returned and used for the copy back.
constexpr int32_t kLayerSmoothOutput = 19;

}  // namespace

ComputeLayer* CImgData::RunCalibrationSmoothing(bool keepInPass, int frameIndex, int32_t finalPass,
                                                int32_t flatLayer, int window, float gain, float offset,
                                                double masterFactor, double flatMean, int iterations,
                                                double percent, float targetLevel) {
  if (m_pContext == nullptr) return nullptr;
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr);
  // A master counts as present only if its layer is already in the pass, so a missing dark or flat
  // is flagged rather than treated as a failure.
  pass.SetDarkPresent(pass.FindLayer(m_pContext, kLayerCalibrationDark, false, nullptr) != nullptr);
  pass.SetFlatPresent(pass.FindLayer(m_pContext, flatLayer, false, nullptr) != nullptr);
  pass.SetCalScale(static_cast<float>(masterFactor));
  pass.SetFlatLevel(static_cast<float>(flatMean));
  pass.SetNormScale(gain);
  pass.SetPedestal(offset);
  pass.SetFrameIndex(frameIndex);
  pass.CalPreSmooth(flatLayer, kLayerCalibrated);

  ComputeLayer* result = pass.FindLayer(m_pContext, kLayerCalibrated, false, nullptr);
  if (iterations > 0 && result != nullptr) {
    pass.SetSmoothEnable(1);
    // The percentage becomes a rank within the window, truncated: 50 percent of a 15-pixel window
    // gives 7.5, hence 7.
    pass.SetSmoothLimit(static_cast<int32_t>(std::trunc(percent / 100.0 * window)));
    pass.SetSmoothPass(0);
    pass.SetSmoothLevel(targetLevel);
    pass.SetSmoothWindow(window);
    pass.SetLayerPixels(m_pContext, kLayerSmoothInput, result->m_pPixels);
    result = pass.FindLayer(m_pContext, kLayerSmoothOutput, true, nullptr);
    for (int k = 0; k < iterations; ++k) {
      const bool last = k == iterations - 1;
      // With three iterations the kernel sees 0, 0, finalPass; with one, finalPass at once.
      pass.SetSmoothFinal(last ? finalPass : 0);
      pass.CalSmooth(kLayerSmoothOutput);
      // Each earlier pass smooths the previous pass's background again.
      if (!last) pass.SetLayerPixels(m_pContext, kLayerSmoothInput, result->m_pPixels);
    }
  }
  // The copy length comes from the context's size, so the frame's plane must hold that many
  // pixels.
  if (!keepInPass && result != nullptr && m_pFrames != nullptr && frameIndex >= 0 && frameIndex < m_nFrameCount &&
      m_pFrames[frameIndex].pPixels != nullptr) {
    const size_t count = static_cast<size_t>(m_pContext->GetWidth()) * static_cast<size_t>(m_pContext->GetHeight());
    std::memcpy(m_pFrames[frameIndex].pPixels, result->m_pPixels, count * sizeof(uint16_t));
  }
  return result;
}
