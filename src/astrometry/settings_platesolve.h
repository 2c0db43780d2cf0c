// The plate-solve settings record, its file settings_plate_solver.dat (the current and the older
// layouts that are still read) and the override keys of unattended runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

constexpr uint32_t kPlateSolveSettingsVersion = 0x20009;
constexpr const char* kPlateSolveSettingsName = "settings_plate_solver.dat";

// Reference image choices.
constexpr int32_t kRefImageAuto = 0;
constexpr int32_t kRefImageFirst = 1;
constexpr int32_t kRefImageMiddle = 2;
constexpr int32_t kRefImageLast = 3;

struct SETTINGS_PLATESOLVE {
  double scaleLower;      // arcsec per pixel
  double scaleUpper;
  uint8_t reserved16;
  uint8_t solveAll;       // 0: only the reference image
  uint8_t padding18[2];
  int32_t downsample;     // 0 Auto, 1 ... 10
  int32_t mode;           // 0 Auto, 1 Standard, 2 Extended
  int32_t refImage;       // kRefImage...
  double expectedRa;      // degrees, filled at run time
  double expectedDec;
  double searchRadius;    // degrees
  uint8_t expectedValid;  // run time
  uint8_t narrowSearch;   // use the expected position
  uint8_t reserved58;
  char positionText[256];  // RA and Dec typed by the user, NUL-terminated
  uint8_t reserved315[297];
  int32_t positionSource;  // 0 FITS header, 1 position text
  uint8_t reserved616[16];

  void TerminateTexts() { positionText[sizeof(positionText) - 1] = '\0'; }
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PLATESOLVE>);
static_assert(sizeof(SETTINGS_PLATESOLVE) == 632);
static_assert(offsetof(SETTINGS_PLATESOLVE, reserved16) == 16);
static_assert(offsetof(SETTINGS_PLATESOLVE, solveAll) == 17);
static_assert(offsetof(SETTINGS_PLATESOLVE, downsample) == 20);
static_assert(offsetof(SETTINGS_PLATESOLVE, mode) == 24);
static_assert(offsetof(SETTINGS_PLATESOLVE, refImage) == 28);
static_assert(offsetof(SETTINGS_PLATESOLVE, expectedRa) == 32);
static_assert(offsetof(SETTINGS_PLATESOLVE, searchRadius) == 48);
static_assert(offsetof(SETTINGS_PLATESOLVE, expectedValid) == 56);
static_assert(offsetof(SETTINGS_PLATESOLVE, narrowSearch) == 57);
static_assert(offsetof(SETTINGS_PLATESOLVE, positionText) == 59);
static_assert(offsetof(SETTINGS_PLATESOLVE, reserved315) == 315);
static_assert(offsetof(SETTINGS_PLATESOLVE, positionSource) == 612);

// Zeroes bytes 16 ... 631 and sets the defaults: bounds 0.2 and 10, byte 16 = 1, reference image
// First, search radius 15, narrow search on.
void InitPlateSolveSettings(SETTINGS_PLATESOLVE* settings);

// Reads a file of version 0x20009 (632 bytes), 0x20008 (120 bytes) or 0x20006/0x20007 (64 bytes);
// false, the record untouched, for a missing, short or unknown file.
bool ReadPlateSolveSettingsFile(const std::string& path, SETTINGS_PLATESOLVE* settings);
// Writes version word and record through a temporary file.
bool WritePlateSolveSettingsFile(const std::string& path, const SETTINGS_PLATESOLVE& settings);

// The value of an override key of an unattended run, or nothing when no override file is active
// or the key is absent.
using OverrideLookup = std::function<std::optional<std::string>(const std::string& key)>;
// Applies PLTSVR_SCALE_LOWER, ..._UPPER, PLTSVR_MODE_EXTRACT, PLTSVR_DOWNSAMPLE, PLTSVR_REF_IMAGE,
// PLTSVR_ONLY_REF (solve all := not the value), PLTSVR_USE_EXPECTED_RA_DEC and
// PLTSVR_EXPECTED_RADIUS_IN_DEG; a value "CURRENT_VALUE" leaves its field unchanged.
void ApplyPlateSolveOverrides(SETTINGS_PLATESOLVE* settings, const OverrideLookup& lookup);

// Defaults, then the settings file of the application-data folder (the profile's copy where its
// flag says so), then the overrides.
void LoadPlateSolveSettings(SETTINGS_PLATESOLVE* settings, const OverrideLookup& lookup);
// Writes the common file and then the active profile's copy; false when the common file failed.
bool SavePlateSolveSettings(const SETTINGS_PLATESOLVE& settings);
