// The known-objects window's settings record on disk.
#include "orbits/settings_known_objects.h"

#include <cstring>

#include "core/settings_file.h"

// The defaults built here are also the starting point of a load, so a failed read still leaves a
// usable record.
SETTINGS_KNOWN_OBJECTS MakeDefaultKnownObjectsSettings() {
  SETTINGS_KNOWN_OBJECTS settings;
  // Switches not set below start off, and stackSelected 0 means all images. Zeroing also gives the
  // reserved bytes a fixed value in the saved file.
  std::memset(&settings, 0, sizeof settings);
  settings.overlay = true;
  settings.labelDesignation = true;
  settings.drawEndpoints = true;
  settings.drawCurrentPos = true;
  settings.drawLines = true;
  settings.applyFilter = true;
  settings.labelOffset = 5;
  return settings;
}

bool LoadKnownObjectsSettings(SETTINGS_KNOWN_OBJECTS& settings) {
  settings = MakeDefaultKnownObjectsSettings();
  return LoadSettings(kSettingsKnownObjectsFileName, kSettingsKnownObjectsVersion, settings);
}

bool SaveKnownObjectsSettings(const SETTINGS_KNOWN_OBJECTS& settings) {
  return SaveSettings(kSettingsKnownObjectsFileName, kSettingsKnownObjectsVersion, settings);
}
