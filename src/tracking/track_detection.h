// TRACK_DETECTION: one pixel that stood out in the stack of one trial motion, with the motion and
// its score. Worker nodes return these records byte for byte, so the 56-byte layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

struct TRACK_DETECTION {
  double xRateStart;  // seconds per pixel, signed; 1e9 = no motion along x
  double yRateStart;
  double xRateEnd;    // equal to the start rates for detections of the synthetic search
  double yRateEnd;
  double score;       // scatter of the frames along the motion, at least 1.0
  uint16_t peak;      // detector output at the pixel
  uint8_t padding42[2];
  int32_t x;          // pixel position at the mid-time of the first image
  int32_t y;
  uint16_t reserved;  // 0
  uint8_t padding54[2];
};
static_assert(sizeof(TRACK_DETECTION) == 56);
static_assert(offsetof(TRACK_DETECTION, yRateStart) == 8);
static_assert(offsetof(TRACK_DETECTION, xRateEnd) == 16);
static_assert(offsetof(TRACK_DETECTION, yRateEnd) == 24);
static_assert(offsetof(TRACK_DETECTION, score) == 32);
static_assert(offsetof(TRACK_DETECTION, peak) == 40);
static_assert(offsetof(TRACK_DETECTION, x) == 44);
static_assert(offsetof(TRACK_DETECTION, y) == 48);
static_assert(offsetof(TRACK_DETECTION, reserved) == 52);
