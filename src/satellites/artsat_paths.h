// Where the satellite tools keep the files that satellite queries send: the TLE propagator's
// element file, the request files of its store folder and the lookup filter slots.
#pragma once

#include <string>

// "tle_propagator.txt" in the application-data folder.
std::string GetTLEPropagatorFilePath();
// The named file ("000-request-refresh.txt", "000-request-tle-gen.txt") in the store folder
// "tle_propagator" of the application-data folder.
std::string GetTLEPropagatorRequestPath(const std::string& name);
// "settings_plot_sat_lookup_filters_<index + 1>.dat" in the application-data folder.
std::string GetLookupFiltersPath(int index);
