// The per-sample conversion of raw FITS samples to 16-bit pixels, one tight loop per BITPIX and
// conversion: (raw × scale + offset), then ÷ Q or × 1/65536, clamped to 0..65535 and truncated.
#pragma once

#include <cstddef>
#include <cstdint>

// The 1/65536 correction of 32-bit data that are 65536 times too large.
constexpr double kFrameOverflowFactor = 1.0 / 65536.0;

enum class FrameConversion { kPlain, kDivideByQ, kOverflow32 };

// Converts `count` samples from sample index `first` of the plane bytes into out[0, count); NaN
// and values at or below 0 give 0. Nothing is written for an unsupported BITPIX.
void ConvertFrameRun(const uint8_t* bytes, int bitpix, FrameConversion conversion, size_t first, int count,
                     double scale, double offset, double qFactor, uint16_t* out);
