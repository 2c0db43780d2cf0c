// The range and sparse sample of a FITS plane, with the range loop built for AVX2 as well.
#include "image/fits_plane_sampler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "image/fits_raw_sample.h"
#include "platform/vector_clones.h"

namespace {

constexpr size_t kPlaneSampleBudget = 16384;

// Lane-wise running extremes over the numbers of a run (NaN and the infinity on each side
// skipped); kept per lane so the loop vectorises, merged at the end.

// Extremes are kept in the samples' own type (float for BITPIX -32, int32 for the integers), which
// holds every sample and every extreme exactly, so the lanes are as wide as the vector allows.
template <int Bitpix>
using RangeValue = std::conditional_t<Bitpix == -64, double, std::conditional_t<Bitpix == -32, float, int32_t>>;

template <int Bitpix>
inline __attribute__((always_inline)) RangeValue<Bitpix> RangeSample(const uint8_t* bytes, size_t index) {
  if constexpr (Bitpix == -32) {
    return std::bit_cast<float>(__builtin_bswap32(ReadLE<uint32_t>(bytes + 4 * index)));
  } else if constexpr (Bitpix == -64) {
    return RawFitsSample<-64>(bytes, index);
  } else {
    return RawFitsInteger<Bitpix>(bytes, index);
  }
}

template <int Bitpix>
inline __attribute__((always_inline)) void RunRange(const uint8_t* bytes, size_t begin, size_t end, double* minimum,
                                                    double* maximum) {
  using T = RangeValue<Bitpix>;
  constexpr int kLanes = 64 / static_cast<int>(sizeof(T));
  constexpr T inf = std::numeric_limits<T>::has_infinity ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::max();
  // The running extremes come from earlier samples of the same plane, so they convert exactly.
  T low[kLanes], high[kLanes];
  std::fill(low, low + kLanes, static_cast<T>(*minimum));
  std::fill(high, high + kLanes, static_cast<T>(*maximum));
  size_t i = begin;
  for (; i + kLanes <= end; i += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const T v = RangeSample<Bitpix>(bytes, i + lane);
      // `&` rather than `&&`: both tests without a branch, so the loop vectorises.
      if constexpr (std::numeric_limits<T>::has_infinity) {
        low[lane] = (v < low[lane]) & (v > -inf) ? v : low[lane];
        high[lane] = (v > high[lane]) & (v < inf) ? v : high[lane];
      } else {
        low[lane] = v < low[lane] ? v : low[lane];
        high[lane] = v > high[lane] ? v : high[lane];
      }
    }
  }
  for (; i < end; ++i) {
    const T v = RangeSample<Bitpix>(bytes, i);
    if constexpr (std::numeric_limits<T>::has_infinity) {
      low[0] = v < low[0] && v > -inf ? v : low[0];
      high[0] = v > high[0] && v < inf ? v : high[0];
    } else {
      low[0] = v < low[0] ? v : low[0];
      high[0] = v > high[0] ? v : high[0];
    }
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    if (low[lane] < *minimum) *minimum = low[lane];
    if (high[lane] > *maximum) *maximum = high[lane];
  }
}

// Built for AVX2 as well as the baseline processor, with each loop inlined into its clone.
NORVEX_VECTOR_CLONES void RunRangeOf(const uint8_t* bytes, int bitpix, size_t begin, size_t end, double* minimum,
                                     double* maximum) {
  switch (bitpix) {
    case 8: return RunRange<8>(bytes, begin, end, minimum, maximum);
    case 16: return RunRange<16>(bytes, begin, end, minimum, maximum);
    case 32: return RunRange<32>(bytes, begin, end, minimum, maximum);
    case -32: return RunRange<-32>(bytes, begin, end, minimum, maximum);
    case -64: return RunRange<-64>(bytes, begin, end, minimum, maximum);
    default: return;
  }
}

}  // namespace

FitsPlaneSampler::FitsPlaneSampler(int bitpix, size_t count) : bitpix_(bitpix), count_(count) {
  stride_ = count / kPlaneSampleBudget;
  if (stride_ < 2) stride_ = 1;
  nextKept_ = stride_;
  sample_.kept.reserve(count / (stride_ + 1) + 1);
}

void FitsPlaneSampler::Add(const uint8_t* bytes, size_t n) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  n = std::min(n, count_ - taken_);
  const size_t end = taken_ + n;
  for (; nextKept_ < end; nextKept_ += stride_ + 1) sample_.kept.push_back(RawFitsSampleOf(bytes, bitpix_, nextKept_ - taken_));
  size_t i = 0;
  // NaN is a blank, not a value: the range starts at the first sample that is a number.
  if (!sample_.hasRange) {
    while (i < n && std::isnan(RawFitsSampleOf(bytes, bitpix_, i))) ++i;
    if (i == n) {
      taken_ = end;
      return;
    }
    const double v = RawFitsSampleOf(bytes, bitpix_, i++);
    sample_.hasRange = true;
    sample_.minimum = v == -inf ? 0 : v;
    sample_.maximum = v == inf ? 0 : v;
  }
  RunRangeOf(bytes, bitpix_, i, n, &sample_.minimum, &sample_.maximum);
  taken_ = end;
}
