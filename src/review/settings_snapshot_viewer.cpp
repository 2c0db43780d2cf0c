// Reading and writing the snapshot viewer's settings file.
#include "review/settings_snapshot_viewer.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

bool LoadSettingsSnapshotViewer(SETTINGS_SNAPSHOT_VIEWER& settings) {
  settings.zoomIndex = 0;
  const bool read = ReadSettingsFile(BuildSettingsFilePath(kSettingsSnapshotViewerFileName, false),
                                     kSettingsSnapshotViewerVersion, settings);
  // Only two zooms exist: another index would pick a picture outside the six.
  if (settings.zoomIndex != 0 && settings.zoomIndex != 1) settings.zoomIndex = 0;
  return read;
}

bool SaveSettingsSnapshotViewer(const SETTINGS_SNAPSHOT_VIEWER& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsSnapshotViewerFileName, false),
                           kSettingsSnapshotViewerVersion, settings);
}
