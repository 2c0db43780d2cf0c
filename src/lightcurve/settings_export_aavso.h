// The AAVSO export's settings, kept in "settings_export_aavso.dat".
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kSettingsExportAavsoVersion = 0x20003;
constexpr uint32_t kSettingsExportAavsoFirstVersion = 0x20001;
constexpr const char* kSettingsExportAavsoFile = "settings_export_aavso.dat";
constexpr const char* kAavsoDefaultNotes = "<Replace with custom notes here>";

struct SETTINGS_EXPORT_AAVSO {
  char obsCode[256];
  char starIdent[256];
  char chartIdent[256];   // the typed chart, empty unless the chart override is on
  char notes[2048];
  uint8_t airmass;
  uint8_t reserved0[7];
  double longitude;  // degrees, without sign
  double latitude;   // degrees, without sign
  double ra;         // target, degrees
  double dec;
  uint8_t north;
  uint8_t east;
  char filter[550];  // the override mode's filter
  int32_t dateType;  // 0 JD, 1 HJD
  int32_t filterMode;  // 0 automatic, 1 override
  uint8_t reserved1[8];
  uint8_t chartOverride;
  uint8_t customNotes;
  uint8_t nonNotes;    // notes for an unnamed comparison or check star
  uint8_t nonRegular;  // unnamed stars named by their position
  uint8_t reserved2[4];

  static constexpr size_t kFlagOffsets[] = {2816, 2856, 2857, 3424, 3425, 3426, 3427};
  void TerminateTexts();
};
static_assert(sizeof(SETTINGS_EXPORT_AAVSO) == 3432);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, notes) == 768);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, airmass) == 2816);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, longitude) == 2824);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, dec) == 2848);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, north) == 2856);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, filter) == 2858);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, dateType) == 3408);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, filterMode) == 3412);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, chartOverride) == 3424);
static_assert(offsetof(SETTINGS_EXPORT_AAVSO, nonRegular) == 3427);

// The defaults: everything zero, the notes placeholder.
SETTINGS_EXPORT_AAVSO DefaultSettingsExportAavso();
// Reads the file (0x20003, or the 1,384-byte 0x20001 layout); anything else keeps the defaults.
SETTINGS_EXPORT_AAVSO LoadSettingsExportAavso();
bool SaveSettingsExportAavso(const SETTINGS_EXPORT_AAVSO& settings);
