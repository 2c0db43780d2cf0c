// The satellite viewer's settings record.
#include "satellites/settings_plot_sat.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps the viewer's display options as a raw record: loading starts from the defaults and
// overlays the stored record, and saving writes the record back to the same path.
void SetPlotSatDefaults(SETTINGS_PLOT_SAT* settings) {
  std::memset(settings, 0, sizeof(*settings));
  settings->terminator = 1;
  settings->home = 1;
  settings->objectLabels = 1;
  settings->subSatellite = 1;
  settings->reserved8 = 7;
  settings->zoom = 32;
}

bool LoadPlotSatSettings(SETTINGS_PLOT_SAT* settings) {
  // The defaults go in first so the record is filled even when loading returns false.
  SetPlotSatDefaults(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kPlotSatSettingsFile, false), kPlotSatSettingsVersion, *settings);
}

bool SavePlotSatSettings(const SETTINGS_PLOT_SAT& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kPlotSatSettingsFile, false), kPlotSatSettingsVersion, settings);
}
