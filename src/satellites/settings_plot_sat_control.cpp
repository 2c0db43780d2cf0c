// The satellite plot control's settings record.
#include "satellites/settings_plot_sat_control.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "orbits/planner_dates.h"

// Handles the plot control's stored choices and turns an animation mode into a speed. The default
// start text depends on the caller's clock value, so loading needs the current time as well.
void SetPlotSatControlDefaults(SETTINGS_PLOT_SAT_CONTROL* settings, int64_t now) {
  std::memset(settings, 0, sizeof(*settings));
  const std::string start = FormatPlannerDateTime(now);
  // Copies at most 127 characters; the cleared last byte keeps the text terminated.
  std::strncpy(settings->startText, start.c_str(), sizeof settings->startText - 1);
  settings->utc = 1;
  settings->plotType = 100;
  settings->animationMode = kPlotSatAnimateNone;
}

bool LoadPlotSatControlSettings(SETTINGS_PLOT_SAT_CONTROL* settings, int64_t now) {
  SetPlotSatControlDefaults(settings, now);
  return ReadSettingsFile(BuildSettingsFilePath(kPlotSatControlSettingsFile, false), kPlotSatControlSettingsVersion,
                          *settings);
}

bool SavePlotSatControlSettings(const SETTINGS_PLOT_SAT_CONTROL& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kPlotSatControlSettingsFile, false), kPlotSatControlSettingsVersion,
                           settings);
}

double PlotSatAnimationSpeed(int32_t mode) {
  static constexpr double kSpeeds[] = {-5, -2, -1, 0, 1, 2, 5};
  // Guards the table index, as a mode read from disk may hold any integer.
  if (mode < kPlotSatAnimateMinus5 || mode > kPlotSatAnimatePlus5) return 0;
  // Mode 105 gives index 5, hence speed 2.
  return kSpeeds[mode - kPlotSatAnimateMinus5];
}
