// The marker appearance file.
#include "viewer/settings_marker.h"

#include "core/settings_file.h"

// Loads and saves the marker record, with defaults set before the read, and packs colours for it.
bool LoadMarkerSettings(SETTINGS_MARKER& settings) {
  settings = DefaultMarkerSettings();
  return LoadSettings(kMarkerSettingsFile, kMarkerSettingsVersion, settings);
}

bool SaveMarkerSettings(const SETTINGS_MARKER& settings) {
  return SaveSettings(kMarkerSettingsFile, kMarkerSettingsVersion, settings);
}

uint32_t PackMarkerColor(double red, double green, double blue) {
  // Fractions are cut off, so 0.5 gives 127. A component above 1 would carry into the next byte.
  return 0xFF000000u + static_cast<uint32_t>(static_cast<int>(blue * 255)) * 65536u +
         static_cast<uint32_t>(static_cast<int>(green * 255)) * 256u + static_cast<uint32_t>(static_cast<int>(red * 255));
}
