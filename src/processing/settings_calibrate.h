// The calibration settings: which bias, dark and flat frames to use and how, and the extra steps
// of a calibration run. Stored byte for byte (12,400 bytes) after the version word in
// "settings_calibration.dat"; the 12,336-byte layout of version 0x20001 is read too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kCalibrateSettingsVersion = 0x20003;
constexpr uint32_t kCalibrateSettingsVersionShort = 0x20001;
constexpr size_t kCalibrateSettingsShortSize = 12336;
constexpr const char* kCalibrateSettingsFile = "settings_calibration.dat";
constexpr size_t kCalibratePathSize = 4096;

// Dark and flat modes; the bias knows only the first two.
constexpr int32_t kCalibrateSkip = 0;
constexpr int32_t kCalibrateApplyFile = 1;
constexpr int32_t kCalibrateFromFolder = 2;

struct SETTINGS_CALIBRATE {
  int32_t biasMode;
  char biasPath[kCalibratePathSize];
  int32_t darkMode;
  char darkPath[kCalibratePathSize];  // a file, or the folder of darks in folder mode
  uint8_t calibrateDark;               // the dark still holds the bias: subtract it first
  uint8_t optimizeDark;                // scale the dark by the exposure ratio
  uint8_t padding1[2];
  int32_t flatMode;
  char flatPath[kCalibratePathSize];  // a file, or the folder of flats (one per filter)
  uint8_t calibrateFlat;               // subtract bias and dark from the flat first
  uint8_t applyPseudoFlat;
  uint8_t normalize;                   // equalise the background levels of all images
  uint8_t fixPixels;                   // repair hot pixels
  uint8_t applyScale;
  uint8_t padding2[3];
  double scale;
  uint8_t applyOffset;
  uint8_t padding3[7];
  double offset;                       // pedestal, ADU
  uint8_t fixLines;                    // repair defective rows and columns
  uint8_t reserved1[39];
  uint8_t invertPixels;                // v becomes 65535 - v
  uint8_t reserved2[23];

  static constexpr std::array<size_t, 10> kFlagOffsets = {8200,  8201,  12304, 12305, 12306,
                                                          12307, 12308, 12320, 12336, 12376};
  // Paths read from a file end in a NUL whatever the file held.
  void TerminateTexts() {
    biasPath[kCalibratePathSize - 1] = 0;
    darkPath[kCalibratePathSize - 1] = 0;
    flatPath[kCalibratePathSize - 1] = 0;
  }
};
static_assert(std::is_trivially_copyable_v<SETTINGS_CALIBRATE>);
static_assert(sizeof(SETTINGS_CALIBRATE) == 12400);
static_assert(offsetof(SETTINGS_CALIBRATE, biasPath) == 4);
static_assert(offsetof(SETTINGS_CALIBRATE, darkMode) == 4100);
static_assert(offsetof(SETTINGS_CALIBRATE, darkPath) == 4104);
static_assert(offsetof(SETTINGS_CALIBRATE, calibrateDark) == 8200);
static_assert(offsetof(SETTINGS_CALIBRATE, optimizeDark) == 8201);
static_assert(offsetof(SETTINGS_CALIBRATE, flatMode) == 8204);
static_assert(offsetof(SETTINGS_CALIBRATE, flatPath) == 8208);
static_assert(offsetof(SETTINGS_CALIBRATE, calibrateFlat) == 12304);
static_assert(offsetof(SETTINGS_CALIBRATE, applyScale) == 12308);
static_assert(offsetof(SETTINGS_CALIBRATE, scale) == 12312);
static_assert(offsetof(SETTINGS_CALIBRATE, applyOffset) == 12320);
static_assert(offsetof(SETTINGS_CALIBRATE, offset) == 12328);
static_assert(offsetof(SETTINGS_CALIBRATE, fixLines) == kCalibrateSettingsShortSize);
static_assert(offsetof(SETTINGS_CALIBRATE, invertPixels) == 12376);

// Every step off and no frames; scale factor 1.
void InitCalibrateSettings(SETTINGS_CALIBRATE* settings);
// Defaults, then the stored record (the profile's copy when its flag is set and it exists): the
// whole record under 0x20003, or the 0x20001 layout with fix lines and invert pixels off. False,
// defaults kept, for a missing, short or foreign file (0x20002 included).
bool ReadCalibrateSettings(SETTINGS_CALIBRATE* settings);
// Writes 0x20003 and the record to the common file and, when that succeeded, the profile's copy.
bool SaveCalibrateSettings(const SETTINGS_CALIBRATE& settings);
