// The data-driven choice of scale and offset for FITS frames.
#include <algorithm>
#include <cmath>
#include <limits>

#include "image/fits_frame.h"
#include "image/value_list_stats.h"

namespace {

constexpr size_t kSampleBudget = 16384;
constexpr double kNormalisedMedianBound = 3;
constexpr double kRangeBound = 70000;
constexpr double kStretchTarget = 64900;
constexpr double kMedianCeiling = 6000;
constexpr double kMedianPlacement = 400;
constexpr double kPedestal = 600;

struct PlaneSample {
  ValueList kept;      // every (s + 1)-th raw sample, NaN and infinities included
  bool hasRange = false;
  double minimum = 0;  // over every sample that is a number
  double maximum = 0;
};

PlaneSample SamplePlane(const FITS_FRAME& frame) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  PlaneSample sample;
  const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  size_t stride = count / kSampleBudget;
  if (stride < 2) stride = 1;
  sample.kept.reserve(count / (stride + 1) + 1);
  size_t skipped = 0;
  for (size_t i = 0; i < count; ++i) {
    const double v = FrameRawSample(frame, i);
    if (skipped < stride) {
      ++skipped;
    } else {
      sample.kept.push_back(v);
      skipped = 0;
    }
    // NaN is a blank, not a value: the range starts at the first sample that is a number.
    if (std::isnan(v)) continue;
    if (!sample.hasRange) {
      sample.hasRange = true;
      sample.minimum = v == -inf ? 0 : v;
      sample.maximum = v == inf ? 0 : v;
      continue;
    }
    if (v < sample.minimum && v > -inf) sample.minimum = v;
    if (v > sample.maximum && v < inf) sample.maximum = v;
  }
  return sample;
}

}  // namespace

void ChooseFrameScaling(FITS_FRAME* frame, int bitpix, bool hasBScale, bool hasBZero) {
  // 8-bit samples are unsigned bytes already, so their header values (or 1 and 0) stand.
  if (bitpix == 8) return;
  if (hasBScale || hasBZero) {
    if (bitpix == 16) return;
  } else if (bitpix == 16) {
    frame->scale = 1;
    frame->offset = 32768;
    return;
  }
  if (bitpix != 32 && bitpix != -32 && bitpix != -64) return;

  PlaneSample sample = SamplePlane(*frame);
  const double mn = sample.minimum, mx = sample.maximum;
  if (!sample.hasRange || mx == 0 || !(mn < mx)) return;

  double m = 0, p1 = 0, p25 = 0;
  ListMedian(sample.kept, &m);
  ListPercentile(sample.kept, &p1, 0.01);
  ListPercentile(sample.kept, &p25, 0.25);

  if (m >= 0 && m <= kNormalisedMedianBound && (65535 / mx) * p1 >= 0) {
    frame->scale = 65535 / mx;
    frame->offset = 0;
  } else if (m > 1 && mn >= 0 && mx < kRangeBound) {
    frame->scale = 1;
    frame->offset = 0;
  } else if (m - p1 > 1 && std::isfinite(p1) && mx - p1 < kRangeBound) {
    frame->scale = 1;
    frame->offset = -p1;
  } else {
    double t = 1 / std::max(1.0, m - p25);
    double u = -t * mn;
    if (mx * t + u < kStretchTarget) {
      t = 1 / ((mx - mn) / kStretchTarget);
      u = -t * mn;
    } else if (m * t + u > kMedianCeiling) {
      u = kMedianPlacement - m * t;
    }
    frame->scale = t;
    frame->offset = u + kPedestal;
  }
}
