// The data-driven choice of scale and offset for FITS frames.
#include <algorithm>
#include <cmath>
#include <limits>

#include "image/fits_frame.h"
#include "image/fits_raw_sample.h"
#include "image/value_list_stats.h"
#include "platform/vector_clones.h"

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

// Lane-wise running extremes over the numbers of a plane (NaN and the infinity on each side
// skipped); kept per lane so the loop vectorises, merged at the end.
constexpr int kLanes = 8;

template <int Bitpix>
inline __attribute__((always_inline)) void PlaneRange(const uint8_t* bytes, size_t begin, size_t end, double* minimum, double* maximum) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double low[kLanes], high[kLanes];
  std::fill(low, low + kLanes, *minimum);
  std::fill(high, high + kLanes, *maximum);
  size_t i = begin;
  for (; i + kLanes <= end; i += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const double v = RawFitsSample<Bitpix>(bytes, i + lane);
      low[lane] = v < low[lane] && v > -inf ? v : low[lane];
      high[lane] = v > high[lane] && v < inf ? v : high[lane];
    }
  }
  for (; i < end; ++i) {
    const double v = RawFitsSample<Bitpix>(bytes, i);
    low[0] = v < low[0] && v > -inf ? v : low[0];
    high[0] = v > high[0] && v < inf ? v : high[0];
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    if (low[lane] < *minimum) *minimum = low[lane];
    if (high[lane] > *maximum) *maximum = high[lane];
  }
}

// Built for AVX2 as well as the baseline processor, with each loop inlined into its clone.
NORVEX_VECTOR_CLONES void PlaneRangeOf(const uint8_t* bytes, int bitpix, size_t begin,
                                                                  size_t end, double* minimum, double* maximum) {
  switch (bitpix) {
    case 8: return PlaneRange<8>(bytes, begin, end, minimum, maximum);
    case 16: return PlaneRange<16>(bytes, begin, end, minimum, maximum);
    case 32: return PlaneRange<32>(bytes, begin, end, minimum, maximum);
    case -32: return PlaneRange<-32>(bytes, begin, end, minimum, maximum);
    case -64: return PlaneRange<-64>(bytes, begin, end, minimum, maximum);
    default: return;
  }
}

template <int Bitpix>
PlaneSample SamplePlaneOf(const FITS_FRAME& frame) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const uint8_t* bytes = frame.samples.get();
  PlaneSample sample;
  const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  size_t stride = count / kSampleBudget;
  if (stride < 2) stride = 1;
  // Every (stride + 1)-th sample, starting at index stride.
  sample.kept.reserve(count / (stride + 1) + 1);
  for (size_t i = stride; i < count; i += stride + 1) sample.kept.push_back(RawFitsSample<Bitpix>(bytes, i));
  // NaN is a blank, not a value: the range starts at the first sample that is a number.
  size_t first = 0;
  while (first < count && std::isnan(RawFitsSample<Bitpix>(bytes, first))) ++first;
  if (first == count) return sample;
  const double v = RawFitsSample<Bitpix>(bytes, first);
  sample.hasRange = true;
  sample.minimum = v == -inf ? 0 : v;
  sample.maximum = v == inf ? 0 : v;
  PlaneRangeOf(bytes, Bitpix, first + 1, count, &sample.minimum, &sample.maximum);
  return sample;
}

PlaneSample SamplePlane(const FITS_FRAME& frame) {
  PlaneSample sample;
  if (frame.samples) {
    WithFitsBitpix(frame.bitpix, [&](auto bitpix) { sample = SamplePlaneOf<decltype(bitpix)::value>(frame); });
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
