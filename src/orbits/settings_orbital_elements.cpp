// Reading and writing the orbital-elements settings file.
#include "orbits/settings_orbital_elements.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/service_hosts.h"
#include "core/settings_file.h"

namespace {

// One record holds the element sources, the matching limits and the download times. Loading resets
// it before reading the file, so callers such as the settings window can ignore a failed load and
// go on with the defaults.
std::string SettingsPath() { return GetAppDataDir() + "/" + kSettingsOrbitalElementsFileName; }

}  // namespace

void ResetOrbitalElementsSettings(SETTINGS_ORBITAL_ELEMENTS& settings) {
  // Zero is itself a default for the fields not set below: both download times mean never,
  // automatic update is off and the larger comet margin is not used.
  std::memset(&settings, 0, sizeof settings);
  // The host is looked up once and used for both addresses, so an override moves the asteroid and
  // comet downloads together.
  const std::string host = ServiceHost("NORVEX_MPC_HOST", kElementsHost);
  const std::string asteroids = "https://" + host + "/iau/MPCORB/MPCORB.DAT.gz";
  const std::string comets = "https://" + host + "/iau/MPCORB/CometEls.txt";
  const std::string custom = GetAppDataDir() + "/MPCORB.CUSTOM";
  CopyTextBounded(settings.asteroidUrl, asteroids.c_str(), sizeof settings.asteroidUrl);
  CopyTextBounded(settings.cometUrl, comets.c_str(), sizeof settings.cometUrl);
  CopyTextBounded(settings.customPath, custom.c_str(), sizeof settings.customPath);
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
