// Computed values to 16-bit pixels in AVX2 code, with ToPixel's result bit for bit: GCC vectorises
// ToPixel's compares into masks and blends, about twice the instructions of the form below. Only
// for x86-64 GCC builds (NORVEX_PIXEL_LANES defined); callers check MachineHasAvx2() first.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NORVEX_PIXEL_LANES 1

#include <immintrin.h>

#include <cstdint>

// Whether this processor runs AVX2 code.
inline bool MachineHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Eight values as 32-bit integers that the unsigned saturating pack turns into ToPixel's pixels:
// min(65535, v) keeps a NaN (the instruction returns its second operand then), the truncating
// conversion gives INT32_MIN for a NaN and for anything below the 32-bit range, and the pack
// turns every negative value into 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PixelWords(__m256 v) {
  return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_set1_ps(65535.0f), v));
}

// Eight values that are known to be finite and inside the 32-bit range: the truncating conversion
// alone gives the words that the pack turns into ToPixel's pixels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BoundedPixelWords(__m256 v) {
  return _mm256_cvttps_epi32(v);
}

// The pack's order of sixteen pixels to their true order and back: the pack interleaves the
// 128-bit halves of its operands, which leaves pixels 4-7 and 8-11 swapped.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i SwapMiddleQuarters(__m256i v) {
  return _mm256_permute4x64_epi64(v, 0xD8);
}

// Sixteen values (low: the first eight) as pixels: in order, or with InOrder false in the pack's
// order (pixels 0-3, 8-11, 4-7, 12-15); with Bounded, values that BoundedPixelWords may take.
template <bool Bounded = false, bool InOrder = true>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PixelLanes(__m256 low, __m256 high) {
  __m256i packed;
  if constexpr (Bounded) {
    packed = _mm256_packus_epi32(BoundedPixelWords(low), BoundedPixelWords(high));
  } else {
    packed = _mm256_packus_epi32(PixelWords(low), PixelWords(high));
  }
  return InOrder ? SwapMiddleQuarters(packed) : packed;
}

// PixelLanes stored at out.
template <bool Bounded = false, bool InOrder = true>
[[gnu::target("avx2"), gnu::always_inline]] inline void StorePixelLanes(uint16_t* out, __m256 low, __m256 high) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), PixelLanes<Bounded, InOrder>(low, high));
}

#endif
