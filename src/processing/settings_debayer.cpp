/*
 * Supplies the debayer defaults and moves the record between memory and its file. Reading fills in
 * the defaults before the load, so a caller that ignores a false result still debayers with valid
 * choices.
 */
#include "processing/settings_debayer.h"

#include <cstring>

#include "core/settings_file.h"

void InitDebayerSettings(SETTINGS_DEBAYER* settings) {
  std::memset(settings, 0, sizeof *settings);
  settings->pattern = kDebayerPatternAuto;
  settings->output = kDebayerOutputSplitRgb;
  settings->mode = kDebayerModeVng;
}

bool ReadDebayerSettings(SETTINGS_DEBAYER* settings) {
  InitDebayerSettings(settings);
  return LoadSettings(kDebayerSettingsFile, kDebayerSettingsVersion, *settings);
}

bool SaveDebayerSettings(const SETTINGS_DEBAYER& settings) {
  return SaveSettings(kDebayerSettingsFile, kDebayerSettingsVersion, settings);
}
