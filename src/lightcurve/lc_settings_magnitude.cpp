// The light-curve window's magnitude settings and plot style files.
#include "lightcurve/lc_settings_magnitude.h"

#include "core/settings_file.h"

// Loads and saves two small records through the shared settings-file functions, starting from
// default values so that the caller gets a usable record whatever the load returns.
LC_SETTINGS_MAGNITUDE LoadLcMagnitudeSettings() {
  LC_SETTINGS_MAGNITUDE settings;
  LoadSettings(kLcMagnitudeSettingsFile, kLcMagnitudeSettingsVersion, settings);
  return settings;
}

bool SaveLcMagnitudeSettings(const LC_SETTINGS_MAGNITUDE& settings) {
  return SaveSettings(kLcMagnitudeSettingsFile, kLcMagnitudeSettingsVersion, settings);
}

int32_t LoadLcPlotStyle(int32_t fallback) {
  // The fallback is placed in the record before loading, so it is what remains when the file
  // supplies nothing.
  LC_PLOT_STYLE_FILE file{fallback};
  LoadSettings(kLcPlotStyleFile, kLcPlotStyleVersion, file);
  return file.style;
}

bool SaveLcPlotStyle(int32_t style) { return SaveSettings(kLcPlotStyleFile, kLcPlotStyleVersion, LC_PLOT_STYLE_FILE{style}); }
