// Reading and writing the JPL Horizons window's settings file.
#include "image/jpl_interface_settings.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/app_data_paths.h"
#include "platform/file_ptr.h"

// Load and save share one layout, the version word and then the struct's raw bytes, so a changed
// struct needs a new version number for older files to be refused.
bool LoadJPLInterfaceSettings(SETTINGS_JPL_INTERFACE* settings) {
  *settings = SETTINGS_JPL_INTERFACE{};
  const std::string path = GetAppDataDir() + "/" + kJplInterfaceSettingsFile;
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "rb"));
  if (!f) return false;
  uint32_t version = 0;
  if (fread(&version, sizeof version, 1, f.get()) != 1 || version != kJplInterfaceSettingsVersion) return false;
  // Reading into a separate record leaves the defaults in *settings when the file ends early.
  SETTINGS_JPL_INTERFACE read;
  if (fread(&read, sizeof read, 1, f.get()) != 1) return false;
  *settings = read;
  return true;
}

bool SaveJPLInterfaceSettings(const SETTINGS_JPL_INTERFACE& settings) {
  const std::string path = GetAppDataDir() + "/" + kJplInterfaceSettingsFile;
  // Opening with "wb" empties the old file before the first write.
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  const uint32_t version = kJplInterfaceSettingsVersion;
  return fwrite(&version, sizeof version, 1, f.get()) == 1 && fwrite(&settings, sizeof settings, 1, f.get()) == 1;
}
