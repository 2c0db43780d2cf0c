// Reading and writing the merge settings file.
#include "processing/merge_images_dlg.h"

#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

bool CMergeImagesDlg::ReadSettings(SETTINGS_MERGE_IMAGES* settings) {
  InitMergeImagesSettings(settings);
  std::string path;
  if (!GetAppDataFilePath(kMergeImagesSettingsFile, path)) return false;
  return ReadSettingsFile(path, kMergeImagesSettingsVersion, *settings);
}

bool CMergeImagesDlg::WriteSettings(const SETTINGS_MERGE_IMAGES& settings) {
  std::string path;
  if (!GetAppDataFilePath(kMergeImagesSettingsFile, path)) return false;
  return WriteSettingsFile(path, kMergeImagesSettingsVersion, settings);
}
