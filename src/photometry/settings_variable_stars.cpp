// The settings files of the variable stars.
#include "photometry/settings_variable_stars.h"

#include "core/settings_file.h"

// Loads and saves the two variable-star records, each under its own file name and version word. A
// read resets the caller's record before loading and drops the load's result, so a caller cannot
// tell stored values from defaults; a write does report its success.
void ReadSettingsVariableStars(SETTINGS_VARIABLE_STARS* settings) {
  *settings = SETTINGS_VARIABLE_STARS{};
  LoadSettings(kSettingsVariableStarsFile, kSettingsVariableStarsVersion, *settings);
}

bool WriteSettingsVariableStars(const SETTINGS_VARIABLE_STARS& settings) {
  return SaveSettings(kSettingsVariableStarsFile, kSettingsVariableStarsVersion, settings);
}

void ReadSettingsVariableStars2(SETTINGS_VARIABLE_STARS2* settings) {
  *settings = SETTINGS_VARIABLE_STARS2{};
  LoadSettings(kSettingsVariableStars2File, kSettingsVariableStars2Version, *settings);
}

bool WriteSettingsVariableStars2(const SETTINGS_VARIABLE_STARS2& settings) {
  return SaveSettings(kSettingsVariableStars2File, kSettingsVariableStars2Version, settings);
}
