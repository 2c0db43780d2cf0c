// The satellite lookup window's settings record.
#include "satellites/settings_plot_sat_lookup.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Remembers the lookup window's choices between sessions as a raw record; loading lays the stored
// record over the defaults, and saving writes it back under the same version word.
void SetPlotSatLookupDefaults(SETTINGS_PLOT_SAT_LOOKUP* settings) {
  // Leaves the value text empty and the reserved bytes zero.
  std::memset(settings, 0, sizeof *settings);
  settings->lastAdvancedMode = 3;
  settings->lastBasicMode = 3;
  settings->basicOperator = 0;
  settings->parameter = 1;
  settings->advancedOperator = 3;
  settings->slot = 0;
  settings->type = 0;
}

bool LoadPlotSatLookupSettings(SETTINGS_PLOT_SAT_LOOKUP* settings) {
  SetPlotSatLookupDefaults(settings);
  // Text read here is not terminated by this function; TerminateTexts does that.
  return ReadSettingsFile(BuildSettingsFilePath(kPlotSatLookupSettingsFile, false), kPlotSatLookupSettingsVersion,
                          *settings);
}

bool SavePlotSatLookupSettings(const SETTINGS_PLOT_SAT_LOOKUP& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kPlotSatLookupSettingsFile, false), kPlotSatLookupSettingsVersion,
                           settings);
}
