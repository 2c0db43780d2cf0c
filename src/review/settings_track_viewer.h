// SETTINGS_TRACK_VIEWER: the track viewer's animation, zoom, combine mode and list filter, kept in
// "settings_track_viewer.dat" of the application-data folder (never per observatory profile) as
// the version word 0x20000 followed by the 72-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsTrackViewerFileName = "settings_track_viewer.dat";
constexpr uint32_t kSettingsTrackViewerVersion = 0x20000;

#pragma pack(push, 1)
struct SETTINGS_TRACK_VIEWER {
  uint8_t showKnown;      // list tracks of known objects
  uint8_t showUnknown;    // list tracks without an identified object
  uint8_t reserved0[2];
  int32_t animationMs;    // milliseconds between frames; 0: no animation
  int32_t zoom;           // 0 "2x", 1 "4x"
  int32_t combineMode;    // 0 "Median", 1 "Average"
  uint8_t reserved1[32];
  uint8_t fullStack;      // 1: show the full stack, no animation
  uint8_t reserved2[15];
  double reserved3;
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_TRACK_VIEWER) == 72);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, showUnknown) == 1);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, animationMs) == 4);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, zoom) == 8);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, combineMode) == 12);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, fullStack) == 48);
static_assert(offsetof(SETTINGS_TRACK_VIEWER, reserved3) == 64);

// Both lists shown, 250 ms, 2x, median, full stack off, reserved bytes zero.
SETTINGS_TRACK_VIEWER DefaultTrackViewerSettings();
// The defaults, then the file's record when its version word is 0x20000. A zoom or combine mode
// other than 0 or 1 becomes 0, as no stack image exists for it. True when read.
bool LoadSettingsTrackViewer(SETTINGS_TRACK_VIEWER& settings);
// False when the file could not be written (the caller skips that silently).
bool SaveSettingsTrackViewer(const SETTINGS_TRACK_VIEWER& settings);
