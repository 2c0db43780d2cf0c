// The stations element sets of the shared real-data folder and the kind-101 answer of the
// computation service made from them, as the service sends it: one entry per satellite with its
// number, name, group code and element texts, in blocks of the result file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct StationTle {
  std::string name, line1, line2;
};

// The element sets of tle/celestrak_stations_2013-03-25.tle, in file order (name lines as read).
std::vector<StationTle> ReadStationTles();

// One satellite of a kind-101 answer: 32-byte number and name, the group code, the match record.
std::string ArtSatMatchEntry(const StationTle& tle, int32_t group, const char* designator);
// A block of entries: u32 0x1FFFF, the entry count, 0, then the entries.
std::string ArtSatMatchBlock(const std::vector<std::string>& entries);

}  // namespace testsupport
