// SETTINGS_TRANSFORM_DISPLAY, how the image viewer orients the picture (flips and rotation), and
// its reading from "transform_display_conf.dat" (common or per-observatory copy).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kTransformDisplayVersion = 0x1FFFF;
constexpr const char* kTransformDisplayFile = "transform_display_conf.dat";

// Rotation modes.
constexpr int32_t kRotateNorthUp = 0;
constexpr int32_t kRotateCustom = 1;

struct SETTINGS_TRANSFORM_DISPLAY {
  uint8_t flipHorizontal;
  uint8_t flipVertical;
  uint8_t rotate;
  uint8_t padding3;
  int32_t rotationMode;  // kRotateNorthUp or kRotateCustom
  double customAngle;    // degrees
};
static_assert(sizeof(SETTINGS_TRANSFORM_DISPLAY) == 16);
static_assert(offsetof(SETTINGS_TRANSFORM_DISPLAY, rotate) == 2);
static_assert(offsetof(SETTINGS_TRANSFORM_DISPLAY, rotationMode) == 4);
static_assert(offsetof(SETTINGS_TRANSFORM_DISPLAY, customAngle) == 8);

// All zero, then the file (the profile's copy where its flag says so); true when it was read.
bool LoadTransformDisplaySettings(SETTINGS_TRANSFORM_DISPLAY& settings);
