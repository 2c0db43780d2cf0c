// Settings of a demonstration run over the bundled sample.
#include "support/demo_settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "astrometry/settings_starcatalog.h"
#include "core/app_data_paths.h"
#include "core/observatory_info.h"
#include "core/observatory_list.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"

namespace testsupport {

namespace {

// Turns the online catalogue off and points the settings at a local EDR3 folder, starting from the
// defaults so that every other setting keeps its initial value.
bool WriteCatalogSettings(const std::string& folder) {
  SETTINGS_STARCATALOG settings;
  InitStarCatalogSettings(&settings);
  settings.online = 0;
  settings.kind = kCatalogKindEDR3;
  settings.bandIndex = 0;  // G
  // The path and its terminating zero must fit the fixed buffer. Without this check snprintf would
  // cut a longer path short and the settings would name another folder.
  if (folder.size() >= kCatalogFolderSize) return false;
  std::snprintf(CatalogFolder(settings, kCatalogKindEDR3), kCatalogFolderSize, "%s", folder.c_str());
  return WriteStarCatalogSettings(settings);
}

// A profile that has applied for its code: the reports carry "XXX". The sample's time stamps mark
// the beginning of each exposure.
bool WriteObservatory() {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  std::snprintf(info.name, sizeof info.name, "%s", "Norvex demonstration site");
  std::snprintf(info.label, sizeof info.label, "%s", "Demo");
  std::snprintf(info.mpc_code, sizeof info.mpc_code, "%s", "XXX");
  info.observatory_status = 1;
  info.date_obs_reference = 0;
  SETTINGS_OBSERVATORY list;
  const OBSERVATORY_INFO* added = AddObservatoryToList(list, info);
  if (added == nullptr) return false;
  // The id comes from the entry the list returned, not from `info`, so the active observatory is
  // one that the list holds.
  list.active_observatory = added->unique_id;
  return SaveObservatoryList(list);
}

}  // namespace

// The catalogue settings are written first and stay on disk when the observatory list then fails.
// *error is set only on failure.
bool WriteDemoSettings(const std::string& catalogFolder, std::string* error) {
  std::error_code ec;
  // An existing folder is no error here. Success is judged by the two writes below, not by `ec`.
  std::filesystem::create_directories(GetAppDataDir(), ec);
  if (!WriteCatalogSettings(catalogFolder)) {
    *error = "could not write the star-catalogue settings";
    return false;
  }
  if (!WriteObservatory()) {
    *error = "could not write the observatory list";
    return false;
  }
  return true;
}

// A missing override file gives an empty text, not an error.
std::string SampleOverrideText() {
  std::ifstream in(SamplesDir() / "override.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string override = text.str();
  if (SanitizedBuild()) {
    // Naming the type of the first pair lets the other braces convert to it. The search text
    // includes the digits, so a setting with another value in the file stays as it is.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"LIMIT_SPEED=FALSE", "LIMIT_SPEED=TRUE"},
                                   {"SPEED_START=0.200000", "SPEED_START=2.000000"},
                                   {"SPEED_STOP=0.800000", "SPEED_STOP=6.000000"}}) {
      const size_t at = override.find(from);
      if (at != std::string::npos) override.replace(at, from.size(), to);
    }
  }
  return override;
}

}  // namespace testsupport
