// The local Gaia DR2 tree: 0.25-degree files "GRAPPA2-N10-19/N12.25/123.50N12.25.RADX" of 39-byte
// records (RA and Dec as doubles at 8 and 16, G as signed millimagnitudes at 31), and pole files
// "poles/N88.25.RADX" and "poles/N89.RADX" above |Dec| 87.75. Every file is read once per load,
// however many cells name it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/local_gaia_edr3.h"

constexpr size_t kGaiaDR2RecordSize = 39;

struct GAIA_DR2_RECORD {
  double ra = 0, dec = 0;  // degrees
  int16_t g = 0;           // millimagnitudes
};

// The files of the 0.25-degree cell with lower corner (ra, dec); a cell at Dec 0 also names the
// southern file.
std::vector<std::string> GaiaDR2FilePaths(const std::string& folder, double ra, double dec);
bool ReadGaiaDR2File(const std::string& path, std::vector<GAIA_DR2_RECORD>* records);
// Writes records in the file layout (unused bytes zero), through a temporary file.
bool WriteGaiaDR2File(const std::string& path, const std::vector<GAIA_DR2_RECORD>& records);
bool AddGaiaDR2Record(const GAIA_DR2_RECORD& record, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink);
// A missing file fails the load with "Could not open '<path>' for reading" in *error.
LocalTreeResult ReadGaiaDR2Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                                std::string* error);
