// IOD report settings file and paths.
#include "satellites/settings_report_iod.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "satellites/artsat_paths.h"

// Keeps the IOD report options as a raw record laid over defaults on loading, and builds the paths
// of the report's files. Two of the path getters only join strings, while the request path getter
// also creates its folder.
SETTINGS_REPORT_IOD DefaultReportIODSettings() {
  SETTINGS_REPORT_IOD settings;
  std::memset(&settings, 0, sizeof settings);
  // The text and its terminator take 5 of the 100 bytes.
  std::strcpy(settings.station, "0001");
  settings.statusIndex = 1;
  settings.opticalIndex = 4;
  settings.timeUncIndex = 1;
  settings.posUncIndex = 2;
  return settings;
}

void LoadReportIODSettings(SETTINGS_REPORT_IOD* settings) {
  *settings = DefaultReportIODSettings();
  // The result is dropped, so callers aren't told whether defaults remain.
  ReadSettingsFile(GetAppDataDir() + "/" + kReportIODSettingsFile, kReportIODSettingsVersion, *settings);
}

bool SaveReportIODSettings(const SETTINGS_REPORT_IOD& settings) {
  return WriteSettingsFile(GetAppDataDir() + "/" + kReportIODSettingsFile, kReportIODSettingsVersion, settings);
}

std::string GetIODReportFilePath() { return GetAppDataDir() + "/observations_iod_format.txt"; }

std::string GetGNSSCheckFilePath() { return GetAppDataDir() + "/observations_gnss_check.txt"; }

std::string GetTLEGenRequestFilePath() {
  const std::string path = GetTLEPropagatorRequestPath("000-request-tle-gen.txt");
  std::error_code ec;
  // With an error code passed, a failed creation does not throw; the path is returned regardless.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return path;
}
