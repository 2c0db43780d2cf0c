// The FITS save options file.
#include "image/settings_save_fits_options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps the exposure choice for saved FITS images in a versioned file and turns typed text into an
// exposure within the record's range.
std::string SaveFITSOptionsPath() { return GetAppDataDir() + "/" + kSaveFITSOptionsFile; }

}  // namespace

void ResetSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS& settings) {
  // Zeroes the reserved bytes before the two real fields are set, as the record is stored whole.
  std::memset(&settings, 0, sizeof settings);
  settings.customExposure = kSaveFITSCustomExposureDefault;
  settings.mode = kSaveFITSExposureSum;
}

bool ReadSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS& settings) {
  ResetSaveFITSOptions(settings);
  return ReadSettingsFile(SaveFITSOptionsPath(), kSaveFITSOptionsVersion, settings);
}

bool WriteSaveFITSOptions(const SETTINGS_SAVE_FITS_OPTIONS& settings) {
  return WriteSettingsFile(SaveFITSOptionsPath(), kSaveFITSOptionsVersion, settings);
}

// Text after the number is ignored: "12.5s" gives 12.5, "abc" and "-3" give 0, and "1e7" is cut to
// 999999.
double ParseCustomExposure(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isnan(value) || value < 0) return 0;
  return value > kSaveFITSCustomExposureMax ? kSaveFITSCustomExposureMax : value;
}
