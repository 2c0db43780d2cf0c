// The data-driven choice of scale and offset for FITS frames.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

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

constexpr size_t kScalingLevels = 3;  // the median, the 25th and the 1st percentile

// The numbers of sorted places ranks[r] (each below count) of numbers[0, count), NaN-free, by
// one pass instead of nested selections (a sample of 16,384 sky values: 85 against 150 µs): a
// sorted probe of the numbers gives each place a bracket of values; the pass counts the numbers
// below each bracket and collects those inside, without branches, and a selection among those
// few gives the number. False when a place falls outside its bracket (numbers laid out so that
// the probe misses their spread), or the list is short.
bool BracketedLevels(const double* numbers, size_t count, const std::array<size_t, kScalingLevels>& ranks,
                     std::array<double, kScalingLevels>& values) {
  constexpr size_t kProbe = 512, kMargin = 32;
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (count < 8 * kProbe) return false;
  std::array<double, kProbe> probe;
  for (size_t i = 0; i < kProbe; ++i) probe[i] = numbers[i * count / kProbe];
  std::sort(probe.begin(), probe.end());
  std::array<double, kScalingLevels> low, high;
  thread_local std::array<std::vector<double>, kScalingLevels> inside;  // kept between frames
  for (size_t r = 0; r < kScalingLevels; ++r) {
    const size_t at = ranks[r] * kProbe / count;
    low[r] = at >= kMargin ? probe[at - kMargin] : -inf;
    high[r] = at + kMargin < kProbe ? probe[at + kMargin] : inf;
    if (inside[r].size() < count) inside[r].resize(count);
  }
  std::array<size_t, kScalingLevels> below{}, held{};
  double* in0 = inside[0].data();
  double* in1 = inside[1].data();
  double* in2 = inside[2].data();
  for (size_t i = 0; i < count; ++i) {
    const double v = numbers[i];
    // Every number is written; the count of the kept ones grows by the test.
    in0[held[0]] = v;
    in1[held[1]] = v;
    in2[held[2]] = v;
    below[0] += v < low[0];
    below[1] += v < low[1];
    below[2] += v < low[2];
    held[0] += (low[0] <= v) & (v <= high[0]);
    held[1] += (low[1] <= v) & (v <= high[1]);
    held[2] += (low[2] <= v) & (v <= high[2]);
  }
  for (size_t r = 0; r < kScalingLevels; ++r) {
    if (ranks[r] < below[r] || ranks[r] >= below[r] + held[r]) return false;
  }
  for (size_t r = 0; r < kScalingLevels; ++r) {
    double* kept = inside[r].data();
    const size_t k = ranks[r] - below[r];
    std::nth_element(kept, kept + k, kept + held[r]);
    values[r] = kept[k];
  }
  return true;
}

// The median and the 1st and 25th percentiles of the sample, as the list median and list
// percentile give them (NaN after every number), without a sort: the NaNs are moved behind the
// numbers once, so the selections compare plain numbers. A place among the NaNs gives NaN. When
// the bracketed pass cannot, nested selections: after each, every number before the selected
// place is no greater, so the next, lower percentile lies in that first part.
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
  const std::array<size_t, kScalingLevels> ranks{n / 2, static_cast<size_t>(0.25 * static_cast<double>(n)),
                                          static_cast<size_t>(0.01 * static_cast<double>(n))};
  std::array<double, kScalingLevels> values;
  if (ranks[0] < numbers && BracketedLevels(kept.data(), numbers, ranks, values)) {
    *median = values[0];
    *p25 = values[1];
    *p1 = values[2];
    return;
  }
  size_t bound = numbers;  // the selections so far leave the smallest `bound` numbers in front
  auto select = [&](size_t k) {
    if (k < bound) {
      std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(k),
                       kept.begin() + static_cast<std::ptrdiff_t>(bound));
      bound = k;
    }
    return kept[k];
  };
  *median = select(ranks[0]);
  *p25 = select(ranks[1]);
  *p1 = select(ranks[2]);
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
