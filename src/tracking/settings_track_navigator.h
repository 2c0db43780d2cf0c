// SETTINGS_TRACK_NAVIGATOR: the track navigator's display and CSV export choices, stored in
// "settings_trk_nav.dat" of the application-data folder (not per observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsTrackNavigatorFileName = "settings_trk_nav.dat";
constexpr uint32_t kSettingsTrackNavigatorVersion = 0x1FFFF;

struct SETTINGS_TRACK_NAVIGATOR {
  uint8_t highlightConfidence;  // colour the confidence cells of graded tracks
  uint8_t reserved1[39];
  uint8_t plainPASort;          // 1: the PA column sorts numerically; 0: by distance from 0 degrees
  uint8_t includeFlux;          // CSV export adds snr1,flux1 ... snr3,flux3
  uint8_t includeTrackEnd;      // CSV export adds X2,Y2
  uint8_t applyInAutoRun;       // the two column choices also apply to unattended exports
  uint8_t reserved44[20];
};
static_assert(sizeof(SETTINGS_TRACK_NAVIGATOR) == 64);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, highlightConfidence) == 0);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, plainPASort) == 40);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, includeFlux) == 41);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, includeTrackEnd) == 42);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, applyInAutoRun) == 43);
static_assert(offsetof(SETTINGS_TRACK_NAVIGATOR, reserved44) == 44);

// All zero with highlightConfidence 1.
void InitSettingsTrackNavigator(SETTINGS_TRACK_NAVIGATOR& settings);
// The defaults, then the file when its version word is 0x1FFFF; true when read.
bool LoadSettingsTrackNavigator(SETTINGS_TRACK_NAVIGATOR& settings);
bool SaveSettingsTrackNavigator(const SETTINGS_TRACK_NAVIGATOR& settings);
