// The station and object lists of one conversion of observations to IOD lines: a station entry
// per observatory code (roving "247" observers by position), its position from the observatory
// codes or the sites list, and pseudo object numbers from 12345 per distinct designation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbits/obs_codes.h"
#include "satellites/sites_list.h"

// The observation files a report converts to IOD lines; values as the Convert menu passes them.
enum class IODConvertKind : int { kMPC1992 = 100, kADES = 101, kRDE = 102, kUK = 103 };

// True for the kinds whose station codes are IOD station numbers of the sites list.
inline bool IsSiteListKind(IODConvertKind kind) {
  return kind == IODConvertKind::kRDE || kind == IODConvertKind::kUK;
}

struct IOD_STATION_ENTRY {
  int32_t number = 0;    // position in the list, from 1
  std::string code;      // the observation's station code
  std::string id;        // observer ID (sites list)
  std::string observer;  // observer name (sites list)
  bool found = false;    // a position source knew the code, or the code is "247"
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east
  double height = 0;     // metres
};

struct IOD_OBJECT_ID {
  int32_t number = 0;
  std::string permanent, provisional, tracklet;
};

using IODStationEntries = std::vector<IOD_STATION_ENTRY>;
using IODObjectIds = std::vector<IOD_OBJECT_ID>;

// A code other than "247" matches its own code; "247" matches an entry within 0.1 degree in
// latitude and in longitude (the longitude taken along the shorter arc), whatever its code.
bool StationEntryMatches(const IOD_STATION_ENTRY& entry, std::string_view code, double latitude, double longitude);
// The first matching entry; null when none.
const IOD_STATION_ENTRY* FindStationEntry(const IODStationEntries& entries, std::string_view code, double latitude,
                                          double longitude);
// Appends an entry for the code (number = list size + 1) with the given position, replaced by the
// sites list's (R.D.E. and U.K.) or the observatory code's (other kinds) when that source knows
// the code; "247" keeps the given position. Returns the entry's found flag.
bool AddStationEntry(IODStationEntries& entries, const ObsCodeList& obsCodes, const SiteList& sites,
                     IODConvertKind kind, const std::string& code, double latitude, double longitude, double height);
// The number of the object with these three designations: an existing one, else a new one of
// 12345 + the number of objects so far.
int32_t GetPseudoObjectNumber(IODObjectIds& objects, const std::string& permanent, const std::string& provisional,
                              const std::string& tracklet);
