// SETTINGS_VERIFY_TRACK_OBS: how the verify-track window makes observations (photometry mode and
// method, numbers of stacks and observations), kept in "verify_track_conf.dat" of the
// application-data folder as the version word 0x20009 followed by the 72-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsVerifyTrackObsFileName = "verify_track_conf.dat";
constexpr uint32_t kSettingsVerifyTrackObsVersion = 0x20009;

// Photometry methods.
constexpr int32_t kPhotometryHighestAccuracy = 0;
constexpr int32_t kPhotometryFast = 1;

struct SETTINGS_VERIFY_TRACK_OBS {
  uint8_t photometryMode;  // 1: one observation per image
  uint8_t padding1[3];
  int32_t photometryMethod;  // kPhotometryHighestAccuracy or kPhotometryFast
  int32_t numStacks;         // 1-based count
  int32_t numObservations;   // 1-based count
  uint8_t reserved[56];
};
static_assert(sizeof(SETTINGS_VERIFY_TRACK_OBS) == 72);
static_assert(offsetof(SETTINGS_VERIFY_TRACK_OBS, photometryMode) == 0);
static_assert(offsetof(SETTINGS_VERIFY_TRACK_OBS, photometryMethod) == 4);
static_assert(offsetof(SETTINGS_VERIFY_TRACK_OBS, numStacks) == 8);
static_assert(offsetof(SETTINGS_VERIFY_TRACK_OBS, numObservations) == 12);
static_assert(offsetof(SETTINGS_VERIFY_TRACK_OBS, reserved) == 16);

// Mode off, method "Fast (±0.1 mag)", 3 stacks, 3 observations, the rest zero.
void ResetSettingsVerifyTrackObs(SETTINGS_VERIFY_TRACK_OBS& settings);
// The defaults, then the file when its version word is 0x20009; true when read.
bool LoadSettingsVerifyTrackObs(SETTINGS_VERIFY_TRACK_OBS& settings);
bool SaveSettingsVerifyTrackObs(const SETTINGS_VERIFY_TRACK_OBS& settings);
