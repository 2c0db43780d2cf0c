// The per-sample conversion of raw FITS samples to 16-bit pixels, one tight loop per BITPIX and
// conversion: (raw × scale + offset), then ÷ Q or × 1/65536, clamped to 0..65535 and truncated.
#pragma once

#include <cstddef>
#include <cstdint>

// The 1/65536 correction of 32-bit data that are 65536 times too large.
constexpr double kFrameOverflowFactor = 1.0 / 65536.0;

enum class FrameConversion { kPlain, kDivideByQ, kOverflow32 };

// How a run's pixels are stored: kept in the cache for whoever reads them next, or streamed past
// it to memory, which spares reading each line of the output in before it is overwritten. Worth it
// for outputs of kStreamedPixelBytes and more, which the cache would not hold anyway.
enum class PixelStores { kCached, kStreamed };
constexpr size_t kStreamedPixelBytes = size_t{16} << 20;

// Converts `count` samples from sample index `first` of the plane bytes into out[0, count); NaN
// and values at or below 0 give 0. Nothing is written for an unsupported BITPIX. Streamed stores
// are finished (fenced) when the call returns.
void ConvertFrameRun(const uint8_t* bytes, int bitpix, FrameConversion conversion, size_t first, int count,
                     double scale, double offset, double qFactor, uint16_t* out,
                     PixelStores stores = PixelStores::kCached);
