// Stations element sets and the computation service's kind-101 answer built from them.
#include "support/artsat_match_answer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/little_endian.h"
#include "support/test_paths.h"

namespace testsupport {

// Reads three lines per satellite; an incomplete group at the end is dropped, and a file that does
// not open gives an empty vector.
std::vector<StationTle> ReadStationTles() {
  std::ifstream in(SharedDataDir() / "tle" / "celestrak_stations_2013-03-25.tle", std::ios::binary);
  std::vector<StationTle> tles;
  std::string name, line1, line2;
  while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2)) tles.push_back({name, line1, line2});
  return tles;
}

std::string ArtSatMatchEntry(const StationTle& tle, int32_t group, const char* designator) {
  // A 68-byte head and a 376-byte record, 444 bytes in all. The zero fill ends the texts, because
  // the copies below bring no terminator; the limits of 31 and 99 leave room for it.
  std::string entry(68 + 376, '\0');
  std::memcpy(&entry[0], tle.line1.data() + 2, 5);
  std::memcpy(&entry[32], tle.name.data(), std::min<size_t>(tle.name.size(), 31));
  auto* bytes = reinterpret_cast<uint8_t*>(entry.data());
  WriteLE<int32_t>(bytes + 64, group);
  std::memcpy(&entry[68], tle.name.data(), std::min<size_t>(tle.name.size(), 99));
  std::memcpy(&entry[68 + 100], tle.line1.data(), std::min<size_t>(tle.line1.size(), 99));
  std::memcpy(&entry[68 + 200], tle.line2.data(), std::min<size_t>(tle.line2.size(), 99));
  // The designator starts at byte 376 of the entry, with 68 bytes up to its end.
  std::memcpy(&entry[68 + 308], designator, std::strlen(designator));
  return entry;
}

std::string ArtSatMatchBlock(const std::vector<std::string>& entries) {
  std::string block(12, '\0');
  auto* head = reinterpret_cast<uint8_t*>(block.data());
  WriteLE<uint32_t>(head, 0x1FFFF);
  WriteLE<int32_t>(head + 4, static_cast<int32_t>(entries.size()));
  WriteLE<int32_t>(head + 8, 0);
  for (const auto& e : entries) block += e;
  return block;
}

}  // namespace testsupport
