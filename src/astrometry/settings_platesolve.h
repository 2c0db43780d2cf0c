// The plate-solve settings record, its file settings_plate_solver.dat (the current and the older
// layouts that are still read) and the override keys of unattended runs.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The override getters of an unattended run as the plate-solve settings read them: each changes
// out and answers true only when the run's override file gives the key a value other than
// "CURRENT_VALUE"; outside such a run they change nothing.
class PlateSolveOverrideSource {
 public:
  virtual ~PlateSolveOverrideSource() = default;
  // out := the key's text as a decimal number.
  virtual bool GetOverrideDouble(const std::string& key, double& out) const = 0;
  // out := the key's leading decimal integer + offset.
  virtual bool GetOverrideInt(const std::string& key, int& out, int offset) const = 0;
  // out := the key's text equals "TRUE" in any case.
  virtual bool GetOverrideBool(const std::string& key, bool& out) const = 0;
};

// Applies PLTSVR_SCALE_LOWER, ..._UPPER and PLTSVR_EXPECTED_RADIUS_IN_DEG (real), PLTSVR_MODE_EXTRACT,
// PLTSVR_DOWNSAMPLE and PLTSVR_REF_IMAGE (integer), PLTSVR_ONLY_REF (solve all := not the value)
// and PLTSVR_USE_EXPECTED_RA_DEC; a key the file does not give leaves its field unchanged.
void ApplyPlateSolveOverrides(SETTINGS_PLATESOLVE* settings, const PlateSolveOverrideSource& overrides);

// Defaults, then the settings file of the application-data folder (the profile's copy where its
// flag says so), then the overrides (none when null).
void LoadPlateSolveSettings(SETTINGS_PLATESOLVE* settings, const PlateSolveOverrideSource* overrides);
// Writes the common file and then the active profile's copy; false when the common file failed.
bool SavePlateSolveSettings(const SETTINGS_PLATESOLVE& settings);
