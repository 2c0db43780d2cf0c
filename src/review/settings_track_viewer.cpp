// Reading and writing the track viewer's settings file.
#include "review/settings_track_viewer.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Builds the track viewer's defaults as a value and uses them as the base for loading. The file's
// record is read over them, then the two fields that select a stack image are checked, each on its
// own, before the caller sees them.
SETTINGS_TRACK_VIEWER DefaultTrackViewerSettings() {
  // The empty braces zero each member, which already means 2x, median, full stack off.
  SETTINGS_TRACK_VIEWER settings{};
  settings.showKnown = 1;
  settings.showUnknown = 1;
  settings.animationMs = 250;
  return settings;
}

bool LoadSettingsTrackViewer(SETTINGS_TRACK_VIEWER& settings) {
  settings = DefaultTrackViewerSettings();
  const bool read = ReadSettingsFile(BuildSettingsFilePath(kSettingsTrackViewerFileName, false),
                                     kSettingsTrackViewerVersion, settings);
  // A stored 2 becomes 0 here, while the animation time keeps its stored value, 0 included.
  if (settings.zoom != 0 && settings.zoom != 1) settings.zoom = 0;
  if (settings.combineMode != 0 && settings.combineMode != 1) settings.combineMode = 0;
  return read;
}

bool SaveSettingsTrackViewer(const SETTINGS_TRACK_VIEWER& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsTrackViewerFileName, false), kSettingsTrackViewerVersion,
                           settings);
}
