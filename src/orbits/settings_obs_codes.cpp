// Reading and writing the observatory-code settings.
#include "orbits/settings_obs_codes.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/service_hosts.h"
#include "core/settings_file.h"
#include "orbits/settings_orbital_elements.h"

namespace {

// The address of the observatory-code page is kept in one file, and the class's constructor and
// reader both begin with the default address.
std::string ObsCodesSettingsPath() { return GetAppDataDir() + "/" + kSettingsObsCodesFileName; }

}  // namespace

void CObsCodes::SetDefaults() {
  std::memset(&settings_, 0, sizeof settings_);
  // The host comes from the same setting as the element files, so overriding it redirects this
  // page too.
  const std::string url = "https://" + ServiceHost("NORVEX_MPC_HOST", kElementsHost) + "/iau/lists/ObsCodes.html";
  CopyTextBounded(settings_.url, url.c_str(), sizeof settings_.url);
}

bool CObsCodes::ReadSettings() {
  // Defaults go in first so that a failed read leaves a complete address rather than one from an
  // earlier call.
  SetDefaults();
  return ReadSettingsFile(ObsCodesSettingsPath(), kSettingsObsCodesVersion, settings_);
}

bool CObsCodes::WriteSettings() const {
  return WriteSettingsFile(ObsCodesSettingsPath(), kSettingsObsCodesVersion, settings_);
}
