// Measuring the injected test targets' magnitude for a threshold-evaluation loop.
#include "tracking/eval_target_magnitudes.h"

#include <cstddef>
#include <cstdint>

#include "image/img_data.h"
#include "image/value_list_stats.h"

namespace {

// The compute-pass layer that receives the stack along the targets' motion.
constexpr int32_t kTargetMotionStackLayer = 23;
// Median along the motion (GetStackKernelId: along the motion, median method).
constexpr int kMotionKind = 1;
constexpr int kMedianMethod = 3;

}  // namespace

// The images are combined along the motion the settings describe, every grid position is measured
// on that one stack, and the median of the list is returned. Each early exit returns 0, which
// ComputeMagnitudes takes as not measured.
double MeasureTargetMagnitude(const std::vector<CImgData*>& images, const TEST_TARGET_SETTINGS& s,
                              const OBSERVATION_CONTEXT& context, const TargetStatusFn& status) {
  if (images.empty() || images.front() == nullptr) return 0;
  double rx = 0, ry = 0;
  if (!GetTestTargetRates(images, s, &rx, &ry, status)) return 0;
  CImgData& reference = *images.front();
  int32_t code = 0;
  GetStackKernelId(&code, kMotionKind, kMedianMethod);
  const uint16_t* stacked = reference.CombineFrames(code, nullptr, -1, -1, -1, rx, ry, rx, ry, kTargetMotionStackLayer);
  const uint16_t* median = reference.GetMedianStack();
  if (stacked == nullptr || median == nullptr) return 0;
  const int w = reference.GetWidth(), h = reference.GetHeight();
  // The copy gives all targets the same pixels to be measured on, independent of the buffer
  // CombineFrames returned.
  const std::vector<uint16_t> motion(stacked, stacked + static_cast<size_t>(w) * static_cast<size_t>(h));
  const double level = reference.GetLevelSigma9();
  // Position of the first target, with the grid centred on the image plus the offset. A width of
  // 1000, no offset and 10 targets 30 apart give 500 - 9 * 30 / 2 = 365, so the columns run from
  // 365 to 635.
  const double gx = s.Pct_Offset_X / 100.0 * (w / 2.0) + w / 2.0 - (s.Num_Tgts_X - 1) * s.Spacing_X / 2.0;
  const double gy = s.Pct_Offset_Y / 100.0 * (h / 2.0) + h / 2.0 - (s.Num_Tgts_Y - 1) * s.Spacing_Y / 2.0;
  ValueList magnitudes;
  for (int row = 0; row < s.Num_Tgts_Y; ++row) {
    for (int col = 0; col < s.Num_Tgts_X; ++col) {
      CREATE_OBS_INPUTS in;
      in.background = level;
      in.centroidPixels = motion.data();
      in.targetPixels = motion.data();
      in.fieldPixels = median;
      in.imageIndex = 0;
      in.startX = static_cast<int>(gx + col * s.Spacing_X);
      in.startY = static_cast<int>(gy + row * s.Spacing_Y);
      CREATE_OBS_RESULT result;
      const int outcome = CreateObservation(context, in, &result);
      // Failures stay in the list as 0 and pull the median down: with 100 targets and positive
      // magnitudes, 51 failures make the result 0.
      magnitudes.push_back(outcome == kCreateObsOk ? result.photometry.mag : 0.0);
    }
  }
  // The list has one entry per grid position, failures included, so this turns away small grids
  // such as 2 x 2 rather than poor measurements.
  if (static_cast<int>(magnitudes.size()) < kEvalMinMagnitudes) return 0;
  double value = 0;
  ListMedian(magnitudes, &value);
  return value;
}
