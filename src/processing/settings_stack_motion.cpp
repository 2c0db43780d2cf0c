/*
 * Supplies the stack window's trial motion, putting the defaults in before the file's record is
 * tried so that the caller has a full record either way.
 */
#include "processing/settings_stack_motion.h"

#include "core/settings_file.h"

void InitStackMotionSettings(SETTINGS_STACK_MOTION* settings) {
  // The eight doubles fill all 64 bytes, so no memset is needed.
  settings->initialSpeed = settings->finalSpeed = 0.5;
  settings->initialPA = settings->finalPA = 230.0;
  settings->initialX = settings->finalX = 80.0;
  settings->initialY = settings->finalY = 55.0;
}

bool ReadStackMotionSettings(SETTINGS_STACK_MOTION* settings) {
  InitStackMotionSettings(settings);
  return LoadSettings(kStackMotionSettingsFile, kStackMotionSettingsVersion, *settings);
}

bool SaveStackMotionSettings(const SETTINGS_STACK_MOTION& settings) {
  return SaveSettings(kStackMotionSettingsFile, kStackMotionSettingsVersion, settings);
}
