// The data-driven choice of scale and offset for FITS frames.
#include <algorithm>
#include <cmath>
#include <limits>

#include "image/fits_frame.h"
#include "image/fits_plane_sampler.h"
#include "image/value_list_stats.h"

namespace {

constexpr double kNormalisedMedianBound = 3;
constexpr double kRangeBound = 70000;
constexpr double kStretchTarget = 64900;
constexpr double kMedianCeiling = 6000;
constexpr double kMedianPlacement = 400;
constexpr double kPedestal = 600;

// The median and the 1st and 25th percentiles of the sample, as the list median and list
// percentile give them (NaN after every number), by nested selection instead of a sort: the NaNs
// are moved behind the numbers once, so the selections compare plain numbers; after each
// selection every number before the selected place is no greater, so the next, lower
// percentile lies in that first part.
void SampleLevels(ValueList& kept, double* median, double* p1, double* p25) {
  const size_t n = kept.size();
  if (n < 3) {
    ListMedian(kept, median);
    ListPercentile(kept, p1, 0.01);
    ListPercentile(kept, p25, 0.25);
    return;
  }
  const auto numbersEnd = std::partition(kept.begin(), kept.end(), [](double v) { return !std::isnan(v); });
  const size_t numbers = static_cast<size_t>(numbersEnd - kept.begin());
  size_t bound = numbers;  // the selections so far leave the smallest `bound` numbers in front
  auto select = [&](size_t k) {
    if (k < bound) {
      std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(k),
                       kept.begin() + static_cast<std::ptrdiff_t>(bound));
      bound = k;
    }
    return kept[k];
  };
  *median = select(n / 2);
  *p25 = select(static_cast<size_t>(0.25 * static_cast<double>(n)));
  *p1 = select(static_cast<size_t>(0.01 * static_cast<double>(n)));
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
  if (!FrameScalingReadsSamples(bitpix) || !frame->samples) return;
  const size_t count = static_cast<size_t>(frame->width) * static_cast<size_t>(frame->height);
  FitsPlaneSampler sampler(bitpix, count);
  sampler.Add(frame->samples.get(), count);
  ChooseSampledFrameScaling(frame, sampler.Take());
}

bool FrameScalingReadsSamples(int bitpix) { return bitpix == 32 || bitpix == -32 || bitpix == -64; }

void ChooseSampledFrameScaling(FITS_FRAME* frame, FitsPlaneSample sample) {
  const double mn = sample.minimum, mx = sample.maximum;
  if (!sample.hasRange || mx == 0 || !(mn < mx)) return;
  double m = 0, p1 = 0, p25 = 0;
  SampleLevels(sample.kept, &m, &p1, &p25);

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
