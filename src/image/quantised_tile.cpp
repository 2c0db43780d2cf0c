// Unquantising a tile: one pass over its integers, eight at a time in AVX2 code (the same double
// operations in the same order as the scalar form, so the same float bits), that also stores the
// values big-endian and sums them for the checksum.
#include "image/quantised_tile.h"

#include <algorithm>
#include <array>
#include <bit>

#include "compute/pixel_lanes.h"

namespace {

struct RunParams {
  double scale = 1.0, zero = 0.0;
  bool keepZero = false;
  bool checkNulls = false;
  int32_t blank = 0;
  float nullValue = 0.0f;
};

// One pixel's value; `offset` is the dither offset subtracted from a dithered integer.
template <bool kDithered>
float Value(int32_t q, float offset, const RunParams& p, bool* anyNull) {
  if (p.checkNulls && q == p.blank) {
    *anyNull = true;
    return p.nullValue;
  }
  if constexpr (kDithered) {
    if (p.keepZero && q == kQuantisedZero) return 0.0f;
    return static_cast<float>((static_cast<double>(q) - offset + 0.5) * p.scale + p.zero);
  }
  return static_cast<float>(q * p.scale + p.zero);
}

#ifdef NORVEX_PIXEL_LANES

// Four values of a run in AVX2 code: `q` the integers, `offsets` their dither offsets.
template <bool kDithered, bool kKeepZero, bool kCheckNulls>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128 FourValues(__m128i q, const float* offsets, __m256d scale,
                                                                     __m256d zero, __m128i blank, __m128 nullValue,
                                                                     __m128i* nulls) {
  __m256d v = _mm256_cvtepi32_pd(q);
  if constexpr (kDithered) {
    v = _mm256_add_pd(_mm256_sub_pd(v, _mm256_cvtps_pd(_mm_loadu_ps(offsets))), _mm256_set1_pd(0.5));
  }
  __m128 f = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(v, scale), zero));
  if constexpr (kKeepZero) f = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(q, _mm_set1_epi32(kQuantisedZero))), f);
  if constexpr (kCheckNulls) {
    const __m128i isNull = _mm_cmpeq_epi32(q, blank);
    *nulls = _mm_or_si128(*nulls, isNull);
    f = _mm_blendv_ps(f, nullValue, _mm_castsi128_ps(isNull));
  }
  return f;
}

// Eight values' bits into `low` and `high` (the low and the high 16 bits of each, summed in
// 32-bit lanes), stored big-endian at `at`.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreBigEndian(void* at, __m128 first, __m128 second,
                                                                       __m256i* low, __m256i* high) {
  const __m256i swap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5, 4,
                                        11, 10, 9, 8, 15, 14, 13, 12);
  const __m256i bits = _mm256_castps_si256(_mm256_set_m128(second, first));
  *low = _mm256_add_epi32(*low, _mm256_and_si256(bits, _mm256_set1_epi32(0xFFFF)));
  *high = _mm256_add_epi32(*high, _mm256_srli_epi32(bits, 16));
  _mm256_storeu_si256(static_cast<__m256i*>(at), _mm256_shuffle_epi8(bits, swap));
}

// The lanes of `v` added up.
[[gnu::target("avx2")]] inline uint64_t LaneTotal(__m256i v) {
  alignas(32) uint32_t lanes[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
  uint64_t total = 0;
  for (const uint32_t lane : lanes) total += lane;
  return total;
}

// The run's values eight at a time, as far as whole groups go; returns how many were done.
template <bool kDithered, bool kKeepZero, bool kCheckNulls>
[[gnu::target("avx2")]] size_t ConvertGroupsAvx2(uint32_t* words, size_t count, const float* offsets,
                                                 const RunParams& p, bool* anyNull, WordHalves* halves) {
  const __m256d scale = _mm256_set1_pd(p.scale), zero = _mm256_set1_pd(p.zero);
  const __m128i blank = _mm_set1_epi32(p.blank);
  const __m128 nullValue = _mm_set1_ps(p.nullValue);
  __m128i nulls = _mm_setzero_si128();
  // A lane takes one half a step, so 65536 steps cannot carry out of it.
  constexpr size_t kStepsPerSum = 65536;
  size_t i = 0;
  while (i + 8 <= count) {
    __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
    const size_t end = std::min(count / 8 * 8, i + 8 * kStepsPerSum);
    for (; i < end; i += 8) {
      auto* at = reinterpret_cast<__m128i*>(words + i);
      const float* offset = kDithered ? offsets + i : nullptr;
      const __m128 first = FourValues<kDithered, kKeepZero, kCheckNulls>(_mm_loadu_si128(at), offset, scale, zero,
                                                                         blank, nullValue, &nulls);
      const __m128 second = FourValues<kDithered, kKeepZero, kCheckNulls>(
          _mm_loadu_si128(at + 1), kDithered ? offset + 4 : nullptr, scale, zero, blank, nullValue, &nulls);
      StoreBigEndian(at, first, second, &low, &high);
    }
    halves->low += LaneTotal(low);
    halves->high += LaneTotal(high);
  }
  if (_mm_testz_si128(nulls, nulls) == 0) *anyNull = true;
  return i;
}

template <bool kDithered>
size_t ConvertRunAvx2(uint32_t* words, size_t count, const float* offsets, const RunParams& p, bool* anyNull,
                      WordHalves* halves) {
  if (p.checkNulls) {
    return p.keepZero ? ConvertGroupsAvx2<kDithered, true, true>(words, count, offsets, p, anyNull, halves)
                      : ConvertGroupsAvx2<kDithered, false, true>(words, count, offsets, p, anyNull, halves);
  }
  return p.keepZero ? ConvertGroupsAvx2<kDithered, true, false>(words, count, offsets, p, anyNull, halves)
                    : ConvertGroupsAvx2<kDithered, false, false>(words, count, offsets, p, anyNull, halves);
}

#endif

// A run of pixels whose dither offsets are `offsets[0 .. count)` (unused when not dithered).
template <bool kDithered>
void ConvertRun(uint32_t* words, size_t count, const float* offsets, const RunParams& p, bool* anyNull,
                WordHalves* halves) {
  size_t i = 0;
#ifdef NORVEX_PIXEL_LANES
  if (MachineHasAvx2()) i = ConvertRunAvx2<kDithered>(words, count, offsets, p, anyNull, halves);
#endif
  for (; i < count; ++i) {
    const float offset = kDithered ? offsets[i] : 0.0f;
    const auto bits = std::bit_cast<uint32_t>(Value<kDithered>(static_cast<int32_t>(words[i]), offset, p, anyNull));
    halves->high += bits >> 16;
    halves->low += bits & 0xFFFF;
    words[i] = __builtin_bswap32(bits);
  }
}

// The first offset a seed starts from.
int FirstOffset(const float* offsets, int seed) { return static_cast<int>(offsets[seed] * 500.0f); }

}  // namespace

const float* DitherOffsets() {
  // Park and Miller's minimal standard generator from seed 1, each seed over the modulus.
  static const std::array<float, kDitherOffsets> table = [] {
    std::array<float, kDitherOffsets> values{};
    constexpr double a = 16807.0, m = 2147483647.0;
    double seed = 1;
    for (float& value : values) {
      const double product = a * seed;
      seed = product - m * static_cast<int>(product / m);
      value = static_cast<float>(seed / m);
    }
    return values;
  }();
  return table.data();
}

bool UnquantiseTile(uint32_t* words, size_t count, const QuantisedTile& tile, float nullValue, WordHalves* halves) {
  RunParams p;
  p.scale = tile.scale;
  p.zero = tile.zero;
  p.keepZero = tile.dither == TileDither::Subtractive2;
  p.checkNulls = tile.checkNulls;
  p.blank = tile.blank;
  p.nullValue = nullValue;
  bool anyNull = false;
  if (tile.dither == TileDither::None) {
    ConvertRun<false>(words, count, nullptr, p, &anyNull, halves);
    return anyNull;
  }
  // The tile's offsets run on from where its seed points; at the end of the table the next seed
  // gives the next start.
  const float* offsets = DitherOffsets();
  int seed = static_cast<int>((tile.ditherRow - 1) % kDitherOffsets);
  int next = FirstOffset(offsets, seed);
  for (size_t i = 0; i < count;) {
    const size_t run = std::min(count - i, static_cast<size_t>(kDitherOffsets - next));
    ConvertRun<true>(words + i, run, offsets + next, p, &anyNull, halves);
    i += run;
    next += static_cast<int>(run);
    if (next == kDitherOffsets) {
      if (++seed == kDitherOffsets) seed = 0;
      next = FirstOffset(offsets, seed);
    }
  }
  return anyNull;
}
