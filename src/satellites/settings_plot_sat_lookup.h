// The satellite lookup window's last choices, in "settings_plot_sat_lookup.dat" of the
// application-data folder (common to all observatories): the version word 0x2000B followed by the
// 344-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPlotSatLookupSettingsVersion = 0x2000B;
inline constexpr const char* kPlotSatLookupSettingsFile = "settings_plot_sat_lookup.dat";

struct SETTINGS_PLOT_SAT_LOOKUP {
  char value[256];              // value text of the advanced section, NUL-terminated UTF-8
  int32_t lastAdvancedMode;     // the mode of the last advanced rule added; not read
  int32_t lastBasicMode;        // the mode of the last basic rule added; not read
  int32_t basicOperator;        // 0 "Equal" or 1 "Not equal"
  int32_t parameter;            // advanced parameter index
  int32_t advancedOperator;     // advanced operator index
  int32_t slot;                 // filter slot index 0..4
  int32_t type;                 // basic type index
  uint8_t reserved[60];

  void TerminateTexts() { value[sizeof value - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_PLOT_SAT_LOOKUP) == 344);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, lastAdvancedMode) == 256);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, lastBasicMode) == 260);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, basicOperator) == 264);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, parameter) == 268);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, advancedOperator) == 272);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, slot) == 276);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, type) == 280);
static_assert(offsetof(SETTINGS_PLOT_SAT_LOOKUP, reserved) == 284);

// Empty text, modes 3, "Equal", "Inclination", "Greater than", slot 0, "Starlink".
void SetPlotSatLookupDefaults(SETTINGS_PLOT_SAT_LOOKUP* settings);
// The defaults, then the file when its version word is 0x2000B; true when the file was taken.
bool LoadPlotSatLookupSettings(SETTINGS_PLOT_SAT_LOOKUP* settings);
bool SavePlotSatLookupSettings(const SETTINGS_PLOT_SAT_LOOKUP& settings);
