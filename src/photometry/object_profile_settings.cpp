// The object profile window's settings file.
#include "photometry/object_profile_settings.h"

#include "core/settings_file.h"

// Loads and saves the profile window's settings as one versioned record and turns the zoom choice
// into a drawing scale.
bool ReadObjProfileSettings(SETTINGS_OBJ_PROFILE* settings) {
  *settings = SETTINGS_OBJ_PROFILE{};
  const bool read = LoadSettings(kObjProfileSettingsFile, kObjProfileSettingsVersion, *settings);
  if (settings->zoom == 0) settings->zoom = 2;
  return read;
}

bool WriteObjProfileSettings(const SETTINGS_OBJ_PROFILE& settings) {
  return SaveSettings(kObjProfileSettingsFile, kObjProfileSettingsVersion, settings);
}

int ObjProfileZoomScale(int zoom) {
  switch (zoom) {
    case 1:
      return 8;
    case 3:
      return 32;
    // Zoom 2 lands here too; Draw divides by this scale, so it must not be 0.
    default:
      return 16;
  }
}
