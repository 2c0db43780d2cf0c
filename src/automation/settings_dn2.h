// SETTINGS_DN2, the dataset navigator's settings for archiving, deleting, its button row, the
// observatory of a chosen dataset and the target name of observations entered from the track viewer;
// kept in "settings_dn2.dat" of the application-data folder: a version word and 8,256 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kDN2SettingsFile = "settings_dn2.dat";
constexpr uint32_t kDN2SettingsVersion = 0x1FFFF;

struct SETTINGS_DN2 {
  char archivePath[4096];    // NUL-terminated; folder that receives archived datasets
  bool overrideObservatory;  // a chosen dataset's T_OBS_ID becomes the observatory override
  bool useTargetName;        // the track viewer names its observations after TAR_NAME
  uint8_t reserved1[4134];
  bool includeParent;        // Archive and Delete take the folder that holds the dataset
  bool displayButtons;       // the navigator shows its row of action buttons
  uint8_t reserved2[22];
};
static_assert(sizeof(SETTINGS_DN2) == 8256);
static_assert(offsetof(SETTINGS_DN2, overrideObservatory) == 4096);
static_assert(offsetof(SETTINGS_DN2, useTargetName) == 4097);
static_assert(offsetof(SETTINGS_DN2, reserved1) == 4098);
static_assert(offsetof(SETTINGS_DN2, includeParent) == 8232);
static_assert(offsetof(SETTINGS_DN2, displayButtons) == 8233);
static_assert(offsetof(SETTINGS_DN2, reserved2) == 8234);

// All zero but useTargetName.
SETTINGS_DN2 DefaultDN2Settings();
// The defaults, then the file when its version word is 0x1FFFF.
void LoadDN2Settings(SETTINGS_DN2* settings);
bool SaveDN2Settings(const SETTINGS_DN2& settings);
