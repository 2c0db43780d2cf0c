// The header editor's settings file.
#include "image/settings_fits_header.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Stores the header table's sort order as a versioned record in the application-data folder,
// reading it over a zeroed one.
std::string FITSHeaderSettingsPath() { return GetAppDataDir() + "/" + kFITSHeaderSettingsFile; }

}  // namespace

// Zero is also kFITSHeaderSortOriginal, so a reset record means file order.
void ResetFITSHeaderSettings(SETTINGS_FITS_HEADER& settings) { std::memset(&settings, 0, sizeof settings); }

bool ReadFITSHeaderSettings(SETTINGS_FITS_HEADER& settings) {
  ResetFITSHeaderSettings(settings);
  return ReadSettingsFile(FITSHeaderSettingsPath(), kFITSHeaderSettingsVersion, settings);
}

bool WriteFITSHeaderSettings(const SETTINGS_FITS_HEADER& settings) {
  return WriteSettingsFile(FITSHeaderSettingsPath(), kFITSHeaderSettingsVersion, settings);
}
