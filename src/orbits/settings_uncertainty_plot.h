// SETTINGS_UNCERTAINTY_PLOT: the uncertainty plot's show switch, the point of the image sequence
// whose instant is studied and the offset from it, kept in "settings_uncertainty_plot.dat" of the
// application-data folder as the 600-byte record alone, without a version word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kSettingsUncertaintyPlotFileName = "settings_uncertainty_plot.dat";

// Points of the loaded image sequence.
constexpr int32_t kUncertaintySequenceBeginning = 0;
constexpr int32_t kUncertaintySequenceMiddle = 1;
constexpr int32_t kUncertaintySequenceEnd = 2;

#pragma pack(push, 1)
struct SETTINGS_UNCERTAINTY_PLOT {
  uint8_t showPlot;
  uint8_t reserved1[3];
  int32_t sequencePoint;
  uint8_t applyOffset;
  uint8_t reserved2[3];
  int32_t offsetDays;
  int32_t offsetHours;
  int32_t offsetMinutes;
  int32_t offsetSeconds;
  uint8_t reserved3[572];
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_UNCERTAINTY_PLOT) == 600);
static_assert(offsetof(SETTINGS_UNCERTAINTY_PLOT, sequencePoint) == 4);
static_assert(offsetof(SETTINGS_UNCERTAINTY_PLOT, applyOffset) == 8);
static_assert(offsetof(SETTINGS_UNCERTAINTY_PLOT, offsetDays) == 12);
static_assert(offsetof(SETTINGS_UNCERTAINTY_PLOT, offsetSeconds) == 24);
static_assert(offsetof(SETTINGS_UNCERTAINTY_PLOT, reserved3) == 28);

// Show plot on, beginning of the sequence, no offset.
SETTINGS_UNCERTAINTY_PLOT MakeDefaultUncertaintyPlotSettings();
std::string UncertaintyPlotSettingsPath();
// The defaults, then up to 600 bytes of the file over them; a missing file keeps the defaults.
void LoadUncertaintyPlotSettings(SETTINGS_UNCERTAINTY_PLOT& settings);
bool SaveUncertaintyPlotSettings(const SETTINGS_UNCERTAINTY_PLOT& settings);
