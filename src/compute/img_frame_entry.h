// One entry of an image set's frame table: where a frame's pixels are, when it was taken and
// where a tracked object (or the ephemeris) is in it.
#pragma once

#include <cstddef>
#include <cstdint>

struct IMG_FRAME_ENTRY {
  uint16_t* pPixels;   // the frame's 16-bit pixels
  double startTime;    // observation start, UTC seconds since 1970
  double exposure;     // seconds; the mid-time is startTime + exposure / 2
  double x;            // position of the tracked object or the ephemeris in this frame, pixels
  double y;
};
static_assert(sizeof(IMG_FRAME_ENTRY) == 40);
static_assert(offsetof(IMG_FRAME_ENTRY, startTime) == 8);
static_assert(offsetof(IMG_FRAME_ENTRY, exposure) == 16);
static_assert(offsetof(IMG_FRAME_ENTRY, x) == 24);
static_assert(offsetof(IMG_FRAME_ENTRY, y) == 32);

// The middle of a frame's exposure (seconds, as startTime).
inline double FrameMidTime(const IMG_FRAME_ENTRY& frame) { return frame.startTime + frame.exposure / 2; }
