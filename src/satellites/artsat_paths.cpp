// Paths of the files that satellite queries send.
#include "satellites/artsat_paths.h"

#include "core/app_data_paths.h"

// Builds file paths under the application-data folder by joining text; nothing here creates or
// checks a file.
std::string GetTLEPropagatorFilePath() { return GetAppDataDir() + "/tle_propagator.txt"; }

std::string GetTLEPropagatorRequestPath(const std::string& name) {
  return GetAppDataDir() + "/tle_propagator/" + name;
}

// Callers pass a zero-based index: 0 gives the file ending in "_1.dat".
std::string GetLookupFiltersPath(int index) {
  return GetAppDataDir() + "/settings_plot_sat_lookup_filters_" + std::to_string(index + 1) + ".dat";
}
