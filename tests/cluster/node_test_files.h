// Small FITS files with a given observation time, as a node's dataset holds them.
#pragma once

#include <filesystem>
#include <string>

namespace clustertest {

// Writes a 4x4 16-bit FITS image with DATE-OBS = dateObs; returns the time the program reads from it.
double WriteNodeTestFits(const std::filesystem::path& path, const std::string& dateObs);

}  // namespace clustertest
