// The AAVSO chart window's settings file.
#include "photometry/aavso_chart_settings.h"

#include "core/settings_file.h"

// Both functions use the same file name and version constant, so what one writes the other can
// load.
bool ReadAAVSOChartSettings(SETTINGS_AAVSO_CHART* settings) {
  *settings = SETTINGS_AAVSO_CHART{};
  const bool read = LoadSettings(kAAVSOChartSettingsFile, kAAVSOChartSettingsVersion, *settings);
  // A zero limit would hold the requested chart field to nothing.
  if (settings->fovLimit == 0) settings->fovLimit = kDefaultChartFovLimit;
  return read;
}

bool WriteAAVSOChartSettings(const SETTINGS_AAVSO_CHART& settings) {
  return SaveSettings(kAAVSOChartSettingsFile, kAAVSOChartSettingsVersion, settings);
}
