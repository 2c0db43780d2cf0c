// The orbit heat map's filter slot and colour-scale range, in "settings_plot_sat_heatmap.dat" of
// the application-data folder: the version word 0x1FFFF followed by the 12-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPlotSatHeatmapSettingsVersion = 0x1FFFF;
inline constexpr const char* kPlotSatHeatmapSettingsFile = "settings_plot_sat_heatmap.dat";

struct SETTINGS_PLOT_SAT_HEATMAP {
  int32_t slot;      // filter slot index 0..4 ("Slot 1" to "Slot 5")
  int32_t minCount;  // colour scale, 0..200
  int32_t maxCount;  // 1..200
};
static_assert(sizeof(SETTINGS_PLOT_SAT_HEATMAP) == 12);
static_assert(offsetof(SETTINGS_PLOT_SAT_HEATMAP, minCount) == 4);
static_assert(offsetof(SETTINGS_PLOT_SAT_HEATMAP, maxCount) == 8);

// Slot 0, range 1 to 10.
void SetPlotSatHeatmapDefaults(SETTINGS_PLOT_SAT_HEATMAP* settings);
// The defaults, then the file when its version word is 0x1FFFF; true when the file was taken.
bool LoadPlotSatHeatmapSettings(SETTINGS_PLOT_SAT_HEATMAP* settings);
bool SavePlotSatHeatmapSettings(const SETTINGS_PLOT_SAT_HEATMAP& settings);
