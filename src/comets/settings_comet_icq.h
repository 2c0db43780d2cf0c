// SETTINGS_COMET_ICQ, the observer's ICQ codes and report options, kept in "settings_comet_icq.dat"
// (per observatory profile where chosen) after the version word 0x1FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kCometICQSettingsFile = "settings_comet_icq.dat";
constexpr uint32_t kCometICQSettingsVersion = 0x1FFFF;

struct SETTINGS_COMET_ICQ {
  char observer[32];   // ICQ observer code
  char method[32];     // magnitude-method code
  char telescope[32];  // instrument-type code
  char camera[32];
  char chip[32];
  bool includeLocation;  // the ICQ line names the site
  bool includeCometAlt;  // the ICQ line carries the comet's altitude as a comment
  uint8_t reserved1[38];
  bool autoMethod;        // method letter derived from the catalogue band instead of `method`
  bool includeMagErr;     // growth table carries "Mag_Err"
  bool includeFluxValue;  // growth table carries "Flux"
  uint8_t padding;
  int32_t calibration;  // index of the calibration choice, 0 automatic from CALSTAT
  uint8_t reserved2[16];

  static constexpr size_t kFlagOffsets[] = {160, 161, 200, 201, 202};
  void TerminateTexts();
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COMET_ICQ>);
static_assert(sizeof(SETTINGS_COMET_ICQ) == 224);
static_assert(offsetof(SETTINGS_COMET_ICQ, method) == 32);
static_assert(offsetof(SETTINGS_COMET_ICQ, chip) == 128);
static_assert(offsetof(SETTINGS_COMET_ICQ, includeLocation) == 160);
static_assert(offsetof(SETTINGS_COMET_ICQ, includeCometAlt) == 161);
static_assert(offsetof(SETTINGS_COMET_ICQ, autoMethod) == 200);
static_assert(offsetof(SETTINGS_COMET_ICQ, includeFluxValue) == 202);
static_assert(offsetof(SETTINGS_COMET_ICQ, calibration) == 204);

// Observer "XXX", method "C", telescope "L", camera "ZMP", chip "IMX", every flag off, automatic
// calibration.
SETTINGS_COMET_ICQ MakeDefaultCometICQSettings();
// The defaults, then the file's record (the profile's copy where one is kept) when it holds one
// under its version word; true when the file was read.
bool LoadCometICQSettings(SETTINGS_COMET_ICQ* settings);
// Writes the common file and then the profile's copy; true when the common file was written.
bool SaveCometICQSettings(const SETTINGS_COMET_ICQ& settings);
