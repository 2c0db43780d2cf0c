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

template <int Bitpix>
inline __attribute__((always_inline)) void ConvertBitpixRun(const uint8_t* bytes, FrameConversion conversion,
                                                            size_t first, int count, double scale, double offset,
                                                            double qFactor, uint16_t* out) {
  if constexpr (Bitpix == 8 || Bitpix == 16) {
    if (conversion == FrameConversion::kPlain && scale == 1 && offset == std::trunc(offset) &&
        std::fabs(offset) <= (1 << 20)) {
      if constexpr (Bitpix == 16) {
        if (offset >= -32767 && offset <= 98303) {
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
                     double scale, double offset, double qFactor, uint16_t* out) {
#ifdef NORVEX_PIXEL_LANES
  if (bitpix == -32 && conversion == FrameConversion::kPlain && scale == 1 && offset == 0 && MachineHasAvx2()) {
    return ConvertUnscaledFloatRunAvx2(bytes, first, count, out);
  }
#endif
  ConvertFrameRunLoops(bytes, bitpix, conversion, first, count, scale, offset, qFactor, out);
}
