// USER_MARKER, one of the image viewer's two markers, and SETTINGS_MARKER, how the viewer draws
// them: a position placed on one image or stack of the loaded set with the times of that range.
#pragma once

#include <cstddef>
#include <cstdint>

struct USER_MARKER {
  double firstStart;     // start time (UTC seconds since 1970) of the range's first frame
  double lastStart;      // start time of its last frame
  double firstExposure;  // seconds
  double lastExposure;
  double x, y;  // image pixels
  uint8_t set;  // 1 when placed; a cleared marker is all zero
  int32_t firstImage, lastImage;
};

// The marker appearance record: colours are 0xAABBGGRR words, red in the lowest byte.
struct SETTINGS_MARKER {
  uint32_t color1;
  int32_t shape1;  // 0 circle, 1 square, 2 diamond, 3 tick pair
  uint32_t color2;
  int32_t shape2;
  int32_t displayMode;  // 0 always, 1 only on the marker's own frames, 2 never
  int32_t size;         // 0 .. 100
  int32_t lineWidth;    // 0 .. 6; strokes are one wider
  uint32_t lineColor;
  int32_t lineMode;  // 0 always, 1 conditional, 2 never
};
static_assert(sizeof(SETTINGS_MARKER) == 36);
static_assert(offsetof(SETTINGS_MARKER, displayMode) == 16);
static_assert(offsetof(SETTINGS_MARKER, lineMode) == 32);

inline SETTINGS_MARKER DefaultMarkerSettings() {
  return SETTINGS_MARKER{0xFF00FF80u, 0, 0xFF0EC9FFu, 2, 1, 7, 0, 0xFF1DE6B5u, 1};
}
