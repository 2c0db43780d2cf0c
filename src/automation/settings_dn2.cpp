// The dataset navigator's second settings file.
#include "automation/settings_dn2.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {
std::string DN2SettingsPath() { return GetAppDataDir() + "/" + kDN2SettingsFile; }
}  // namespace

SETTINGS_DN2 DefaultDN2Settings() {
  SETTINGS_DN2 s;
  // Zeroing by bytes clears the reserved ranges too, so a saved record carries no leftover memory.
  std::memset(&s, 0, sizeof s);
  s.useTargetName = true;
  return s;
}

void LoadDN2Settings(SETTINGS_DN2* settings) {
  *settings = DefaultDN2Settings();
  // The defaults are set again so that a failed read leaves nothing behind in the record.
  if (!ReadSettingsFile(DN2SettingsPath(), kDN2SettingsVersion, *settings)) *settings = DefaultDN2Settings();
  // Bytes from the file need not end in a terminator.
  settings->archivePath[sizeof settings->archivePath - 1] = '\0';
}

bool SaveDN2Settings(const SETTINGS_DN2& settings) {
  return WriteSettingsFile(DN2SettingsPath(), kDN2SettingsVersion, settings);
}
