// The FITS sample conversion loops, built for AVX2 as well as the baseline processor.
#include "image/fits_frame_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "image/fits_raw_sample.h"
#include "platform/vector_clones.h"

namespace {

template <int Bitpix, FrameConversion Conversion>
inline __attribute__((always_inline)) void ConvertRun(const uint8_t* __restrict bytes, size_t first, int count,
                                                      double scale, double offset, double qFactor,
                                                      uint16_t* __restrict out) {
  for (int x = 0; x < count; ++x) {
    double v = RawFitsSample<Bitpix>(bytes, first + static_cast<size_t>(x)) * scale + offset;
    if constexpr (Conversion == FrameConversion::kDivideByQ) v /= qFactor;
    if constexpr (Conversion == FrameConversion::kOverflow32) v *= kFrameOverflowFactor;
    // Negative and NaN give 0; the two selects map onto vector max and min.
    const double positive = v > 0 ? v : 0.0;
    const double clamped = positive < 65535 ? positive : 65535.0;
    out[x] = static_cast<uint16_t>(static_cast<int32_t>(clamped));
  }
}

// Integer samples with scale 1 and a whole offset: raw + offset is exact in double, so the
// conversion is an integer add and clamp, with the same result.
template <int Bitpix>
inline __attribute__((always_inline)) void ConvertIntegerRun(const uint8_t* __restrict bytes, size_t first,
                                                             int count, int32_t offset, uint16_t* __restrict out) {
  for (int x = 0; x < count; ++x) {
    const int32_t v = RawFitsInteger<Bitpix>(bytes, first + static_cast<size_t>(x)) + offset;
    out[x] = static_cast<uint16_t>(v < 0 ? 0 : (v > 65535 ? 65535 : v));
  }
}

// Float samples with scale 1 and offset 0: the value is the sample itself, which compares and
// truncates in single precision exactly as in double, so the loop runs twice as many lanes.
inline __attribute__((always_inline)) void ConvertUnscaledFloatRun(const uint8_t* __restrict bytes, size_t first,
                                                                   int count, uint16_t* __restrict out) {
  for (int x = 0; x < count; ++x) {
    const float v = std::bit_cast<float>(__builtin_bswap32(ReadLE<uint32_t>(bytes + 4 * (first + static_cast<size_t>(x)))));
    const float positive = v > 0 ? v : 0.0f;
    const float clamped = positive < 65535 ? positive : 65535.0f;
    out[x] = static_cast<uint16_t>(static_cast<int32_t>(clamped));
  }
}

// 16-bit samples with scale 1 and a whole offset in [-32767, 98303]: raw + 32768 is the sample's
// bits with the sign bit flipped, and the rest of the offset is added or taken away with the result
// held at 65535 or 0, so the loop runs in 16-bit lanes with the same result as the integer add.
inline __attribute__((always_inline)) void ConvertShortRun(const uint8_t* __restrict bytes, size_t first, int count,
                                                           int32_t offset, uint16_t* __restrict out) {
  const uint8_t* samples = bytes + 2 * first;
  if (offset >= 32768) {
    const uint16_t add = static_cast<uint16_t>(offset - 32768);
    for (int x = 0; x < count; ++x) {
      const uint16_t u = static_cast<uint16_t>(__builtin_bswap16(ReadLE<uint16_t>(samples + 2 * x)) ^ 0x8000u);
      out[x] = static_cast<uint16_t>(u + std::min<uint16_t>(add, static_cast<uint16_t>(65535 - u)));
    }
  } else {
    const uint16_t take = static_cast<uint16_t>(32768 - offset);
    for (int x = 0; x < count; ++x) {
      const uint16_t u = static_cast<uint16_t>(__builtin_bswap16(ReadLE<uint16_t>(samples + 2 * x)) ^ 0x8000u);
      out[x] = static_cast<uint16_t>(u - std::min(u, take));
    }
  }
}

// Whether 16-bit samples under this conversion take the 16-bit-lane loop.
inline bool ShortLanesFit(FrameConversion conversion, double scale, double offset) {
  return conversion == FrameConversion::kPlain && scale == 1 && offset == std::trunc(offset) && offset >= -32767 &&
         offset <= 98303;
}

template <int Bitpix>
inline __attribute__((always_inline)) void ConvertBitpixRun(const uint8_t* bytes, FrameConversion conversion,
                                                            size_t first, int count, double scale, double offset,
                                                            double qFactor, uint16_t* out) {
  if constexpr (Bitpix == 8 || Bitpix == 16) {
    if (conversion == FrameConversion::kPlain && scale == 1 && offset == std::trunc(offset) &&
        std::fabs(offset) <= (1 << 20)) {
      if constexpr (Bitpix == 16) {
        if (ShortLanesFit(conversion, scale, offset)) {
          return ConvertShortRun(bytes, first, count, static_cast<int32_t>(offset), out);
        }
      }
      return ConvertIntegerRun<Bitpix>(bytes, first, count, static_cast<int32_t>(offset), out);
    }
  }
  if constexpr (Bitpix == -32) {
    if (conversion == FrameConversion::kPlain && scale == 1 && offset == 0) {
      return ConvertUnscaledFloatRun(bytes, first, count, out);
    }
  }
  switch (conversion) {
    case FrameConversion::kPlain:
      return ConvertRun<Bitpix, FrameConversion::kPlain>(bytes, first, count, scale, offset, qFactor, out);
    case FrameConversion::kDivideByQ:
      return ConvertRun<Bitpix, FrameConversion::kDivideByQ>(bytes, first, count, scale, offset, qFactor, out);
    case FrameConversion::kOverflow32:
      return ConvertRun<Bitpix, FrameConversion::kOverflow32>(bytes, first, count, scale, offset, qFactor, out);
  }
}

#ifdef NORVEX_PIXEL_LANES

// Sixteen float samples from byte p as pixels at out.
[[gnu::target("avx2"), gnu::always_inline]] inline void ConvertSixteenFloatsAvx2(const uint8_t* p, uint16_t* out) {
  StorePixelLanes(out, BigEndianFloatsAvx2(p), BigEndianFloatsAvx2(p + 32));
}

// ConvertUnscaledFloatRun in AVX2 code, sixteen samples a step; the last sixteen are done again
// from count - 16, which gives them the same pixels. Below sixteen samples, the plain loop.
[[gnu::target("avx2")]] void ConvertUnscaledFloatRunAvx2(const uint8_t* bytes, size_t first, int count,
                                                         uint16_t* out) {
  constexpr int kLanes = 16;
  if (count < kLanes) return ConvertUnscaledFloatRun(bytes, first, count, out);
  const uint8_t* samples = bytes + 4 * first;
  int x = 0;
  for (; x + kLanes <= count; x += kLanes) ConvertSixteenFloatsAvx2(samples + 4 * static_cast<size_t>(x), out + x);
  if (x < count) ConvertSixteenFloatsAvx2(samples + 4 * static_cast<size_t>(count - kLanes), out + count - kLanes);
}

// The values of out before the first 32-byte boundary at or after it (at most count).
inline int PixelsBeforeBoundary(const uint16_t* out, int count) {
  const uintptr_t misaligned = reinterpret_cast<uintptr_t>(out) & 31;
  return std::min(count, static_cast<int>(misaligned == 0 ? 0 : (32 - misaligned) / 2));
}

// ConvertShortRun in AVX2 code with streamed stores: the sample's bits with the sign bit flipped,
// then a saturating add or subtraction of the rest of the offset, sixteen samples a step from the
// first 32-byte boundary of out; the values before it and the rest after whole steps: the plain loop.
[[gnu::target("avx2")]] void ConvertShortRunStreamedAvx2(const uint8_t* bytes, size_t first, int count,
                                                         int32_t offset, uint16_t* out) {
  constexpr int kLanes = 16;
  const __m256i reverse = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                           1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  const __m256i flip = _mm256_set1_epi16(static_cast<short>(0x8000));
  const bool adding = offset >= 32768;
  const __m256i amount = _mm256_set1_epi16(static_cast<short>(adding ? offset - 32768 : 32768 - offset));
  const int head = PixelsBeforeBoundary(out, count);
  ConvertShortRun(bytes, first, head, offset, out);
  const uint8_t* samples = bytes + 2 * first;
  int x = head;
  for (; x + kLanes <= count; x += kLanes) {
    const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 2 * static_cast<size_t>(x)));
    const __m256i u = _mm256_xor_si256(_mm256_shuffle_epi8(raw, reverse), flip);
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x),
                        adding ? _mm256_adds_epu16(u, amount) : _mm256_subs_epu16(u, amount));
  }
  ConvertShortRun(bytes, first + static_cast<size_t>(x), count - x, offset, out + x);
  _mm_sfence();
}

// ConvertUnscaledFloatRunAvx2 with streamed stores, from the first 32-byte boundary of out; the
// values before it and the rest after whole steps: the plain loop.
[[gnu::target("avx2")]] void ConvertUnscaledFloatRunStreamedAvx2(const uint8_t* bytes, size_t first, int count,
                                                                 uint16_t* out) {
  constexpr int kLanes = 16;
  const int head = PixelsBeforeBoundary(out, count);
  ConvertUnscaledFloatRun(bytes, first, head, out);
  const uint8_t* samples = bytes + 4 * first;
  int x = head;
  for (; x + kLanes <= count; x += kLanes) {
    const uint8_t* p = samples + 4 * static_cast<size_t>(x);
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x),
                        PixelLanes(BigEndianFloatsAvx2(p), BigEndianFloatsAvx2(p + 32)));
  }
  ConvertUnscaledFloatRun(bytes, first + static_cast<size_t>(x), count - x, out + x);
  _mm_sfence();
}

#endif

// Every loop is inlined here, so each is built for the clone's instruction set.
NORVEX_VECTOR_CLONES void ConvertFrameRunLoops(const uint8_t* bytes, int bitpix, FrameConversion conversion,
                                               size_t first, int count, double scale, double offset, double qFactor,
                                               uint16_t* out) {
  switch (bitpix) {
    case 8: return ConvertBitpixRun<8>(bytes, conversion, first, count, scale, offset, qFactor, out);
    case 16: return ConvertBitpixRun<16>(bytes, conversion, first, count, scale, offset, qFactor, out);
    case 32: return ConvertBitpixRun<32>(bytes, conversion, first, count, scale, offset, qFactor, out);
    case -32: return ConvertBitpixRun<-32>(bytes, conversion, first, count, scale, offset, qFactor, out);
    case -64: return ConvertBitpixRun<-64>(bytes, conversion, first, count, scale, offset, qFactor, out);
    default: return;
  }
}

}  // namespace

void ConvertFrameRun(const uint8_t* bytes, int bitpix, FrameConversion conversion, size_t first, int count,
                     double scale, double offset, double qFactor, uint16_t* out, PixelStores stores) {
#ifdef NORVEX_PIXEL_LANES
  const bool streamed = stores == PixelStores::kStreamed && MachineHasAvx2();
  if (bitpix == -32 && conversion == FrameConversion::kPlain && scale == 1 && offset == 0 && MachineHasAvx2()) {
    if (streamed) return ConvertUnscaledFloatRunStreamedAvx2(bytes, first, count, out);
    return ConvertUnscaledFloatRunAvx2(bytes, first, count, out);
  }
  if (bitpix == 16 && streamed && ShortLanesFit(conversion, scale, offset)) {
    return ConvertShortRunStreamedAvx2(bytes, first, count, static_cast<int32_t>(offset), out);
  }
#else
  (void)stores;
#endif
  ConvertFrameRunLoops(bytes, bitpix, conversion, first, count, scale, offset, qFactor, out);
}
