// Reading and writing "fits_reader_conf.dat".
#include "core/fits_reader_conf.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

std::string FitsReaderConfPath() { return BuildSettingsFilePath(kFitsReaderConfFileName, false); }

}  // namespace

void SetFitsReaderConfDefaults(FITS_READER_CONF& conf) {
  // Clears the reserved bytes too, so a record built from the defaults is written with zeros
  // there.
  std::memset(&conf, 0, sizeof conf);
  conf.enable_cluster_operation = 1;
}

bool ReadFitsReaderConf(FITS_READER_CONF& conf) {
  SetFitsReaderConfDefaults(conf);
  return ReadSettingsFile(FitsReaderConfPath(), kFitsReaderConfVersion, conf);
}

bool WriteFitsReaderConf(const FITS_READER_CONF& conf) {
  // Uses the same path and version constant as the reader, so changing the version makes
  // ReadFitsReaderConf refuse files written before.
  return WriteSettingsFile(FitsReaderConfPath(), kFitsReaderConfVersion, conf);
}
