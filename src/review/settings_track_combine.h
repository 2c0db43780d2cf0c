// SETTINGS_TRACK_COMBINE: the track combination window's zoom, contrast, intensity, motion mode
// and combine method, kept in "track_combine_conf.dat" of the application-data folder as the
// version word 0x20000 followed by the 36-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsTrackCombineFileName = "track_combine_conf.dat";
constexpr uint32_t kSettingsTrackCombineVersion = 0x20000;

// Motion modes and combine methods of the record.
constexpr int32_t kCombineMotionZero = 0;
constexpr int32_t kCombineMotionTracked = 1;
constexpr int32_t kCombineMethodMaximum = 0;
constexpr int32_t kCombineMethodMedian = 1;
constexpr int32_t kCombineMethodAverage = 2;

#pragma pack(push, 1)
struct SETTINGS_TRACK_COMBINE {
  int32_t zoomFactor;   // display pixels per image pixel: 1, 2, 4, 8 or 16
  int32_t contrast;     // -1000 .. 1000
  int32_t intensity;    // -1000 .. 1000, added to the 0..255 display value
  int32_t motionMode;   // kCombineMotionZero or kCombineMotionTracked
  int32_t method;       // kCombineMethodMaximum, kCombineMethodMedian or kCombineMethodAverage
  uint8_t reserved[16];
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_TRACK_COMBINE) == 36);
static_assert(offsetof(SETTINGS_TRACK_COMBINE, contrast) == 4);
static_assert(offsetof(SETTINGS_TRACK_COMBINE, intensity) == 8);
static_assert(offsetof(SETTINGS_TRACK_COMBINE, motionMode) == 12);
static_assert(offsetof(SETTINGS_TRACK_COMBINE, method) == 16);
static_assert(offsetof(SETTINGS_TRACK_COMBINE, reserved) == 20);

// Zoom 2, contrast 0, intensity 0, tracked, median.
void ResetSettingsTrackCombine(SETTINGS_TRACK_COMBINE& settings);
// The defaults, then the file's record when its version word is 0x20000. True when read.
bool LoadSettingsTrackCombine(SETTINGS_TRACK_COMBINE& settings);
bool SaveSettingsTrackCombine(const SETTINGS_TRACK_COMBINE& settings);
