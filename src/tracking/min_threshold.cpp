// Threshold curve, sensitivity and minimum threshold.
#include "tracking/min_threshold.h"

#include <algorithm>
#include <cmath>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

// Turns a sensitivity into a threshold index in three steps: find the set's frames and stacks,
// sample the exceedance curve, then pick a level from it. MinThresholdFromSensitivity chains the
// steps; a caller can also run them separately and keep the curve. An incomplete source gives a
// curve of zeros with the requested length, so the counts can still be indexed.
ThresholdCurve MeasureThresholdCurve(const ThresholdCurveSource& source, int levels, const RandomSource& random) {
  ThresholdCurve curve;
  curve.counts.assign(static_cast<size_t>(std::max(levels, 0)), 0);
  if (levels < 1 || source.frames == nullptr || source.median == nullptr || source.spread == nullptr) return curve;
  SampleExceedanceCounts(source.frames, source.width, source.height, source.median, source.spread, source.frameCount,
                         curve.counts.data(), levels, &curve.sampleCount, random);
  return curve;
}

ThresholdCurveSource ThresholdCurveSourceOf(CImgData* image) {
  ThresholdCurveSource source;
  if (image == nullptr) return source;
  GpuContext* context = image->GetGlobalBuffer();
  ComputePass* pass = image->GetComputePass();
  // The source is filled in only once both layers exist, so a caller may test one pointer to know
  // whether the whole set is there.
  if (context == nullptr || pass == nullptr || context->GetHostBuffer() == nullptr) return source;
  // A pass that has not been prepared for processor runs would leave the stacks empty.
  if (pass->GetCpuSliceCount() <= 0) pass->SetCpuSliceCount(std::max(context->GetCpuThreadCount(), 1));
  const ComputeLayer* median = pass->GetMedianLayer();
  const ComputeLayer* spread = pass->GetSpread9Layer();
  if (median == nullptr || spread == nullptr) return source;
  source.frames = context->GetHostBuffer();
  source.median = median->m_pPixels;
  source.spread = spread->m_pPixels;
  source.width = context->GetWidth();
  source.height = context->GetHeight();
  source.frameCount = context->GetLayerCount();
  return source;
}

int ComputeMinThreshold(int sensitivity, const int32_t* curve, int levels) {
  if (curve == nullptr || levels < 1) return 0;
  const double s = sensitivity;
  // An all-zero curve would otherwise divide by zero; with 1 its shares are simply 0.
  const double top = std::max(curve[0], 1);
  int best = 0;
  double bestDistance = 0;
  for (int i = 0; i < levels; ++i) {
    double share = 100.0 * curve[i] / top;
    if (sensitivity == 0) share -= 0.5;
    const double distance = std::fabs(share - s);
    // Level 0 seeds the search, and the strict comparison keeps the lowest of equally close
    // levels.
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  // For sensitivity 50 and closest level 40 the sum is -12 + 12.44 + 24.923 + 40 = 65.363, which
  // gives index 65.
  const double index = std::trunc(-0.0048 * s * s + 0.2488 * s + 24.923 + best);
  return static_cast<int>(std::min<double>(levels - 1, index));
}

uint16_t MinThresholdFromSensitivity(int sensitivity, CImgData* firstImage, const RandomSource& random) {
  const ThresholdCurveSource source = ThresholdCurveSourceOf(firstImage);
  // Without this return the zero curve would still yield an index, 25 at sensitivity 50, instead
  // of 0.
  if (source.frames == nullptr) return 0;
  const ThresholdCurve curve = MeasureThresholdCurve(source, kThresholdCurveLevels, random);
  const int index = ComputeMinThreshold(sensitivity, curve.counts.data(), kThresholdCurveLevels);
  return static_cast<uint16_t>(std::clamp(index, 0, 65535));
}

ThresholdPercent MinThresholdToPercent(int index) {
  // Index 65 gives 32.5 exactly and 32 as the whole part.
  const double exact = static_cast<double>(index) / kThresholdCurveLevels * 100.0;
  return {static_cast<int32_t>(exact), exact};
}
