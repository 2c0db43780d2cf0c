// The image viewer's display settings file.
#include "viewer/settings_img_viewer.h"

#include <cstring>

#include "core/settings_file.h"
#include "viewer/viewer_stack_method.h"

void SetImgViewerDefaults(SETTINGS_IMG_VIEWER& settings) {
  std::memset(&settings, 0, sizeof settings);
  settings.zoom = 32;
  settings.stackMethod = 3;
  settings.stackLayer = 1;
  settings.bkgndMode = kBkgndAuto;
}

bool LoadImgViewerSettings(SETTINGS_IMG_VIEWER& settings) {
  SetImgViewerDefaults(settings);
  const bool read = LoadSettings(kImgViewerSettingsFile, kImgViewerSettingsVersion, settings);
  // Every start uses calibrated magnitudes.
  settings.differentialPhotometry = 0;
  // A damaged file can hold a method no stack kernel belongs to; the median is the default.
  settings.stackMethod = ValidStackMethod(settings.stackMethod);
  return read;
}

bool SaveImgViewerSettings(const SETTINGS_IMG_VIEWER& settings) {
  return SaveSettings(kImgViewerSettingsFile, kImgViewerSettingsVersion, settings);
}
