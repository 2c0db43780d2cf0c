// The orbit heat map's settings record.
#include "satellites/settings_plot_sat_heatmap.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps the heat map's filter slot and colour range as a raw record, filling in the defaults
// before reading so that a load returning false still leaves a usable range.
void SetPlotSatHeatmapDefaults(SETTINGS_PLOT_SAT_HEATMAP* settings) { *settings = {0, 1, 10}; }

bool LoadPlotSatHeatmapSettings(SETTINGS_PLOT_SAT_HEATMAP* settings) {
  // Must precede the read, which would otherwise be overwritten.
  SetPlotSatHeatmapDefaults(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kPlotSatHeatmapSettingsFile, false), kPlotSatHeatmapSettingsVersion,
                          *settings);
}

bool SavePlotSatHeatmapSettings(const SETTINGS_PLOT_SAT_HEATMAP& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kPlotSatHeatmapSettingsFile, false), kPlotSatHeatmapSettingsVersion,
                           settings);
}
