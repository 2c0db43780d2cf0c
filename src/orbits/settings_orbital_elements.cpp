// Reading and writing the orbital-elements settings file.
#include "orbits/settings_orbital_elements.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/service_hosts.h"
#include "core/settings_file.h"

namespace {

void CopyText(char* field, size_t width, const std::string& text) {
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

std::string SettingsPath() { return GetAppDataDir() + "/" + kSettingsOrbitalElementsFileName; }

}  // namespace

void ResetOrbitalElementsSettings(SETTINGS_ORBITAL_ELEMENTS& settings) {
  std::memset(&settings, 0, sizeof settings);
  const std::string host = ServiceHost("NORVEX_MPC_HOST", kElementsHost);
  CopyText(settings.asteroidUrl, sizeof settings.asteroidUrl, "https://" + host + "/iau/MPCORB/MPCORB.DAT.gz");
  CopyText(settings.cometUrl, sizeof settings.cometUrl, "https://" + host + "/iau/MPCORB/CometEls.txt");
  CopyText(settings.customPath, sizeof settings.customPath, GetAppDataDir() + "/MPCORB.CUSTOM");
  settings.windowMargin = 1.5;
  settings.matchDistance = 1.5;
  settings.matchSpeed = 1.0;
  settings.matchPA = 30.0;
  settings.computePrecise = 1;
}

bool LoadOrbitalElementsSettings(SETTINGS_ORBITAL_ELEMENTS& settings) {
  ResetOrbitalElementsSettings(settings);
  return ReadSettingsFile(SettingsPath(), kSettingsOrbitalElementsVersion, settings);
}

bool SaveOrbitalElementsSettings(const SETTINGS_ORBITAL_ELEMENTS& settings) {
  return WriteSettingsFile(SettingsPath(), kSettingsOrbitalElementsVersion, settings);
}
