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

// The extremes of the finite samples of [begin, end), folded into *minimum and *maximum.
template <int Bitpix>
inline __attribute__((always_inline)) void RunRange(const uint8_t* bytes, size_t begin, size_t end, double* minimum,
                                                    double* maximum) {
  using T = RangeValue<Bitpix>;
  using Limits = std::numeric_limits<T>;
  constexpr int kLanes = 64 / static_cast<int>(sizeof(T));
  constexpr T inf = Limits::has_infinity ? Limits::infinity() : Limits::max();
  T low[kLanes], high[kLanes];
  std::fill(low, low + kLanes, inf);
  std::fill(high, high + kLanes, -inf);
  size_t i = begin;
  for (; i + kLanes <= end; i += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const T v = RangeSample<Bitpix>(bytes, i + lane);
      // `&` rather than `&&`: both tests without a branch, so the loop vectorises. NaN fails both.
      low[lane] = (v < low[lane]) & (v > -inf) ? v : low[lane];
      high[lane] = (v > high[lane]) & (v < inf) ? v : high[lane];
    }
  }
  for (; i < end; ++i) {
    const T v = RangeSample<Bitpix>(bytes, i);
    low[0] = (v < low[0]) & (v > -inf) ? v : low[0];
    high[0] = (v > high[0]) & (v < inf) ? v : high[0];
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    // Integer lanes that saw nothing still hold their start values, which no sample passes.
    if (!Limits::has_infinity && low[lane] == inf) continue;
    if (low[lane] < *minimum) *minimum = low[lane];
    if (high[lane] > *maximum) *maximum = high[lane];
  }
}

#ifdef NORVEX_PIXEL_LANES

// The lane extremes of RunRange<-32> in AVX2 code, four sets of eight lanes, so that a step does
// not wait for the one before; the rest after whole steps is left to the caller (*stop). A vector
// minimum returns its second operand, the running extreme, when the sample is NaN, and gives the
// same as the test `v < low ? v : low` otherwise. With SkipInfinities, an infinity on the side a
// lane tracks is replaced by the lane's own extreme first, so it changes nothing; without, the
// infinities count, which gives the same extremes whenever none of them is infinite.
template <bool SkipInfinities>
[[gnu::target("avx2"), gnu::always_inline]] inline void FloatLaneRangeAvx2(const uint8_t* bytes, size_t begin,
                                                                           size_t end, float* lows, float* highs,
                                                                           size_t* stop) {
  constexpr size_t kLanes = 8, kSets = 4;
  constexpr float inf = std::numeric_limits<float>::infinity();
  const __m256 plusInf = _mm256_set1_ps(inf), minusInf = _mm256_set1_ps(-inf);
  __m256 low[kSets], high[kSets];
  for (size_t k = 0; k < kSets; ++k) low[k] = plusInf, high[k] = minusInf;
  size_t i = begin;
  for (; i + kLanes * kSets <= end; i += kLanes * kSets) {
    for (size_t k = 0; k < kSets; ++k) {
      const __m256 v = BigEndianFloatsAvx2(bytes + 4 * (i + kLanes * k));
      if constexpr (SkipInfinities) {
        low[k] = _mm256_min_ps(_mm256_blendv_ps(v, low[k], _mm256_cmp_ps(v, minusInf, _CMP_EQ_OQ)), low[k]);
        high[k] = _mm256_max_ps(_mm256_blendv_ps(v, high[k], _mm256_cmp_ps(v, plusInf, _CMP_EQ_OQ)), high[k]);
      } else {
        low[k] = _mm256_min_ps(v, low[k]);
        high[k] = _mm256_max_ps(v, high[k]);
      }
    }
  }
  for (size_t k = 0; k < kSets; ++k) {
    _mm256_storeu_ps(lows + kLanes * k, low[k]);
    _mm256_storeu_ps(highs + kLanes * k, high[k]);
  }
  *stop = i;
}

// RunRange<-32> in AVX2 code: the lane extremes counting infinities, and only when one of them
// came out infinite (a plane that holds infinities), again skipping them. Lanes that met no
// number keep their start values, which no finite sample passes. The extremes of a set of values
// do not depend on the order they are met in.
[[gnu::target("avx2")]] void FloatRunRangeAvx2(const uint8_t* bytes, size_t begin, size_t end, double* minimum,
                                               double* maximum) {
  constexpr size_t kLaneCount = 32;
  constexpr float inf = std::numeric_limits<float>::infinity();
  float lows[kLaneCount], highs[kLaneCount];
  size_t stop = begin;
  FloatLaneRangeAvx2<false>(bytes, begin, end, lows, highs, &stop);
  bool infinite = false;
  for (size_t lane = 0; lane < kLaneCount; ++lane) infinite |= (lows[lane] == -inf) | (highs[lane] == inf);
  if (infinite) FloatLaneRangeAvx2<true>(bytes, begin, end, lows, highs, &stop);
  for (size_t lane = 0; lane < kLaneCount; ++lane) {
    if (lows[lane] < *minimum) *minimum = lows[lane];
    if (highs[lane] > *maximum) *maximum = highs[lane];
  }
  RunRange<-32>(bytes, stop, end, minimum, maximum);
}

#endif

// Built for AVX2 as well as the baseline processor, with each loop inlined into its clone.
NORVEX_VECTOR_CLONES void RunRangeLoops(const uint8_t* bytes, int bitpix, size_t begin, size_t end, double* minimum,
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

void RunRangeOf(const uint8_t* bytes, int bitpix, size_t begin, size_t end, double* minimum, double* maximum) {
#ifdef NORVEX_PIXEL_LANES
  if (bitpix == -32 && MachineHasAvx2()) return FloatRunRangeAvx2(bytes, begin, end, minimum, maximum);
#endif
  RunRangeLoops(bytes, bitpix, begin, end, minimum, maximum);
}

}  // namespace

FitsPlaneSampler::FitsPlaneSampler(int bitpix, size_t count, size_t first)
    : bitpix_(bitpix),
      count_(count),
      next_(std::min(first, count)),
      finiteMinimum_(std::numeric_limits<double>::infinity()),
      finiteMaximum_(-std::numeric_limits<double>::infinity()) {
  stride_ = count / kPlaneSampleBudget;
  if (stride_ < 2) stride_ = 1;
  // Kept are the samples at stride, 2 stride + 1, ...: the first of them at or after `first`.
  nextKept_ = stride_ + next_ / (stride_ + 1) * (stride_ + 1);
  if (first == 0) kept_.reserve(count / (stride_ + 1) + 1);
}

void FitsPlaneSampler::Add(const uint8_t* bytes, size_t n) {
  n = std::min(n, count_ - next_);
  const size_t end = next_ + n;
  WithFitsBitpix(bitpix_, [&](auto b) {
    for (; nextKept_ < end; nextKept_ += stride_ + 1) {
      kept_.push_back(RawFitsSample<decltype(b)::value>(bytes, nextKept_ - next_));
    }
  });
  size_t i = 0;
  if (!hasNumber_) {
    while (i < n && std::isnan(RawFitsSampleOf(bytes, bitpix_, i))) ++i;
    if (i < n) {
      hasNumber_ = true;
      firstNumber_ = RawFitsSampleOf(bytes, bitpix_, i);
    }
  }
  RunRangeOf(bytes, bitpix_, i, n, &finiteMinimum_, &finiteMaximum_);
  next_ = end;
}

void FitsPlaneSampler::Append(FitsPlaneSampler&& later) {
  kept_.insert(kept_.end(), later.kept_.begin(), later.kept_.end());
  if (!hasNumber_ && later.hasNumber_) {
    hasNumber_ = true;
    firstNumber_ = later.firstNumber_;
  }
  if (later.finiteMinimum_ < finiteMinimum_) finiteMinimum_ = later.finiteMinimum_;
  if (later.finiteMaximum_ > finiteMaximum_) finiteMaximum_ = later.finiteMaximum_;
  next_ = later.next_;
  nextKept_ = later.nextKept_;
}

FitsPlaneSample FitsPlaneSampler::Take() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  FitsPlaneSample sample;
  sample.kept = std::move(kept_);
  // The range starts at the first number (NaN is a blank, not a value), an infinity there
  // counting as 0 on its own side, and takes in every finite sample.
  sample.hasRange = hasNumber_;
  if (hasNumber_) {
    sample.minimum = firstNumber_ == -inf ? 0 : firstNumber_;
    sample.maximum = firstNumber_ == inf ? 0 : firstNumber_;
    if (finiteMinimum_ < sample.minimum) sample.minimum = finiteMinimum_;
    if (finiteMaximum_ > sample.maximum) sample.maximum = finiteMaximum_;
  }
  return sample;
}
