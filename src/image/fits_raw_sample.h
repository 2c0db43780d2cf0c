// Raw FITS samples by BITPIX known at compile time, so that loops over a plane are tight,
// byte-swapping loops the compiler can vectorise instead of a switch per sample.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "compute/pixel_lanes.h"
#include "core/little_endian.h"

// The raw sample at `index` of an integer plane (BITPIX 8, 16 or 32).
template <int Bitpix>
inline int32_t RawFitsInteger(const uint8_t* bytes, size_t index) {
  static_assert(Bitpix == 8 || Bitpix == 16 || Bitpix == 32);
  if constexpr (Bitpix == 8) {
    return bytes[index];
  } else if constexpr (Bitpix == 16) {
    return static_cast<int16_t>(__builtin_bswap16(ReadLE<uint16_t>(bytes + 2 * index)));
  } else {
    return static_cast<int32_t>(__builtin_bswap32(ReadLE<uint32_t>(bytes + 4 * index)));
  }
}

// The raw sample at `index` of big-endian plane bytes of BITPIX `Bitpix`, before any conversion.
template <int Bitpix>
inline double RawFitsSample(const uint8_t* bytes, size_t index) {
  if constexpr (Bitpix > 0) {
    return RawFitsInteger<Bitpix>(bytes, index);
  } else if constexpr (Bitpix == -32) {
    return std::bit_cast<float>(__builtin_bswap32(ReadLE<uint32_t>(bytes + 4 * index)));
  } else {
    static_assert(Bitpix == -64);
    return std::bit_cast<double>(__builtin_bswap64(ReadLE<uint64_t>(bytes + 8 * index)));
  }
}

// Calls body(std::integral_constant<int, B>{}) for a supported BITPIX; false for any other.
template <class Body>
bool WithFitsBitpix(int bitpix, Body&& body) {
  switch (bitpix) {
    case 8: body(std::integral_constant<int, 8>{}); return true;
    case 16: body(std::integral_constant<int, 16>{}); return true;
    case 32: body(std::integral_constant<int, 32>{}); return true;
    case -32: body(std::integral_constant<int, -32>{}); return true;
    case -64: body(std::integral_constant<int, -64>{}); return true;
    default: return false;
  }
}

// The raw sample at `index` for a BITPIX known only at run time (0 for an unsupported one); for
// single samples, not for loops over a plane.
inline double RawFitsSampleOf(const uint8_t* bytes, int bitpix, size_t index) {
  double value = 0;
  WithFitsBitpix(bitpix, [&](auto b) { value = RawFitsSample<decltype(b)::value>(bytes, index); });
  return value;
}

#ifdef NORVEX_PIXEL_LANES
// Eight big-endian float samples from byte p in AVX2 code, their byte order reversed by a shuffle.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 BigEndianFloatsAvx2(const uint8_t* p) {
  const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,  //
                                           3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  return _mm256_castsi256_ps(_mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), reverse));
}
#endif
