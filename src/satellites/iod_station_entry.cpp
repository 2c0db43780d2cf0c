// Station and object lists of a conversion to IOD lines.
#include "satellites/iod_station_entry.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the lookup lists of a conversion, which the caller owns and which grow by appending.
// FindStationEntry is meant to be asked before AddStationEntry, since adding does not look for an
// existing entry. Fixed codes are compared as text, roving observers by position.
constexpr std::string_view kRovingCode = "247";
constexpr double kRovingMatchDegrees = 0.1;
constexpr int32_t kFirstPseudoNumber = 12345;

// The difference of two longitudes along the shorter arc, degrees 0..180.
double LongitudeArc(double a, double b) {
  // The outer fmod and the minimum handle the date line: 179.95 and -179.97 become 359.95 and
  // 0.03, differ by 359.92, and give 0.08 degrees.
  const double d = std::fmod(std::fabs(std::fmod(a + 180.0, 360.0) - std::fmod(b + 180.0, 360.0)), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

bool StationEntryMatches(const IOD_STATION_ENTRY& entry, std::string_view code, double latitude, double longitude) {
  if (code != kRovingCode) return entry.code == code;
  return std::fabs(entry.latitude - latitude) <= kRovingMatchDegrees &&
         LongitudeArc(entry.longitude, longitude) <= kRovingMatchDegrees;
}

const IOD_STATION_ENTRY* FindStationEntry(const IODStationEntries& entries, std::string_view code, double latitude,
                                          double longitude) {
  // The result points into the list, so a later AddStationEntry may invalidate it by reallocating
  // the vector.
  for (const IOD_STATION_ENTRY& entry : entries)
    if (StationEntryMatches(entry, code, latitude, longitude)) return &entry;
  return nullptr;
}

bool AddStationEntry(IODStationEntries& entries, const ObsCodeList& obsCodes, const SiteList& sites,
                     IODConvertKind kind, const std::string& code, double latitude, double longitude, double height) {
  IOD_STATION_ENTRY entry;
  entry.number = static_cast<int32_t>(entries.size()) + 1;
  entry.code = code;
  entry.found = true;
  entry.latitude = latitude;
  entry.longitude = longitude;
  entry.height = height;
  if (IsSiteListKind(kind)) {
    if (const SITE_ENTRY* site = FindSite(sites, code)) {
      entry.latitude = site->latitude;
      entry.longitude = site->longitude;
      entry.height = site->height;
      entry.id = site->id;
      entry.observer = site->observer;
    } else {
      entry.found = false;
    }
  } else if (code != kRovingCode) {
    if (const OBS_CODE_ENTRY* obs = FindObsCode(obsCodes, code)) {
      entry.latitude = obs->latitude;
      entry.longitude = obs->longitude;
      entry.height = obs->height;
    } else {
      // An unknown code is still appended, with the caller's position, so later lookups find the
      // entry and can read its false flag.
      entry.found = false;
    }
  }
  entries.push_back(std::move(entry));
  return entries.back().found;
}

int32_t GetPseudoObjectNumber(IODObjectIds& objects, const std::string& permanent, const std::string& provisional,
                              const std::string& tracklet) {
  for (const IOD_OBJECT_ID& object : objects)
    if (object.permanent == permanent && object.provisional == provisional && object.tracklet == tracklet)
      return object.number;
  // Numbers follow from the list size: the first object gets 12345, the third 12347. They stay
  // unique only while no entry is removed. All three designations must agree, so the same object
  // with another tracklet gets a new number.
  objects.push_back({kFirstPseudoNumber + static_cast<int32_t>(objects.size()), permanent, provisional, tracklet});
  return objects.back().number;
}
