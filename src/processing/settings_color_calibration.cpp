/*
 * Fills, loads and stores the colour balance record, with one file per slot number. Loading lays
 * down no defaults first, so after a failed read the caller has only what its record held before,
 * and a fresh record needs InitColorCalibrationSettings beforehand.
 */
#include "processing/settings_color_calibration.h"

#include <cstring>

#include "core/settings_file.h"

void InitColorCalibrationSettings(SETTINGS_COLOR_CALIBRATION* settings) {
  std::memset(settings, 0, sizeof *settings);
  settings->topEndOn = 1;
  settings->multiplyOn = 1;
  settings->addOn = 1;
  settings->mulR = settings->mulG = settings->mulB = 1.0;
}

std::string ColorCalibrationSlotFile(int slot) {
  return "settings_color_calibration" + std::to_string(slot) + ".dat";
}

bool ReadColorCalibrationSlot(int slot, SETTINGS_COLOR_CALIBRATION* settings) {
  return LoadSettings(ColorCalibrationSlotFile(slot), kColorCalibrationVersion, *settings);
}

bool SaveColorCalibrationSlot(int slot, const SETTINGS_COLOR_CALIBRATION& settings) {
  return SaveSettings(ColorCalibrationSlotFile(slot), kColorCalibrationVersion, settings);
}
