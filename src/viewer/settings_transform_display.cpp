// Reading the display orientation record.
#include "viewer/settings_transform_display.h"

#include <cstring>

#include "core/settings_file.h"

// Zeroes the orientation record, then reads its file over it and returns whether that read
// succeeded.
bool LoadTransformDisplaySettings(SETTINGS_TRANSFORM_DISPLAY& settings) {
  std::memset(&settings, 0, sizeof settings);
  return LoadSettings(kTransformDisplayFile, kTransformDisplayVersion, settings);
}
