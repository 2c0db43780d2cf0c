// Star-cleaned pixels: a frame less the set's median stack. The median holds the stars but not a
// mover, which is elsewhere in most frames, so what is left is the mover on a flat sky. The
// difference is lifted by the sky level, so values stay positive and a sky ring reads a sky.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The sky level of a median stack: the median of every 7th pixel, leaving out empty ones (0, 1).
double StarCleanedPedestal(const uint16_t* median, size_t count);

// One star-cleaned value, held to the 16-bit range.
inline float StarCleanedValue(float pixel, float median, float pedestal) {
  const float v = pixel - median + pedestal;
  return v < 0.0f ? 0.0f : (v > 65535.0f ? 65535.0f : v);
}

// The star-cleaned copy of a frame of `count` pixels; empty pixels (0, 1) stay as they are.
std::vector<uint16_t> StarCleanedFrame(const uint16_t* frame, const uint16_t* median, size_t count,
                                       double pedestal);
