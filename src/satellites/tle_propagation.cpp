// Propagating the request file's TLEs to the time points of a query.
#include "satellites/tle_propagation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <numbers>

#include "core/status_log.h"
#include "core/time_utils.h"
#include "satellites/artsat_paths.h"
#include "satellites/observer_site.h"
#include "satellites/satellite_observation.h"
#include "satellites/tle_record.h"

namespace {

// Computes where the satellites of the request file's TLEs stand at each time point of a query and
// appends one result per usable TLE to query.results. ReadRequestEntries loads the entries and
// refuses a missing profile, which is why the two request functions may dereference it afterwards.
// For each TLE the age is checked, a result is built locally, Observe supplies one point per time,
// and the finished result is moved into the query. A TLE that does not parse therefore leaves the
// results as they were.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// A TLE's positions drift fast away from its epoch; farther than this they get a warning.
constexpr double kTLEAgeWarningDays = 30;

struct Site {
  double latitude, longitude, height;  // degrees north and east, metres
};

Site SiteOf(const OBSERVATORY_INFO& profile) {
  // In spite of the member names, a flag of 1 is what negates the value: latitude 33.5 with
  // state_lat_north 1 becomes -33.5, which Site reads as south.
  return {profile.state_lat_north == 1 ? -profile.latitude : profile.latitude,
          profile.state_lon_east == 1 ? -profile.longitude : profile.longitude, profile.height_in_meters};
}

// The request file's entries; false with its status line when there are none.
bool ReadRequestEntries(const OBSERVATORY_INFO* profile, std::vector<TLE_TEXT_ENTRY>* entries) {
  if (profile == nullptr) {
    AddStatus0("Please specify Observatory information\r\nSettings->Observatory", true);
    return false;
  }
  if (!ReadTLETextEntriesFile(GetTLEPropagatorFilePath(), entries)) {
    AddStatus0("Unable to open TLE file for reading.", true);
    return false;
  }
  if (entries->empty()) {
    AddStatus0("No TLEs requested.", true);
    return false;
  }
  return true;
}

void CopyText(char* field, std::size_t size, const std::string& text) {
  // size counts the terminator and must be at least 1, since size - 1 would wrap around at 0.
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The entry's name without the line end or trailing blanks a short name keeps.
std::string_view TrimmedName(std::string_view name) {
  // A name of nothing but blanks and line ends gives an empty view. The view points into the
  // argument's characters and must not outlive them.
  const size_t end = name.find_last_not_of(" \r\n");
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

ARTSAT_POS NewResult(const ARTSAT_QUERY& query, const TLE_TEXT_ENTRY& entry) {
  ARTSAT_POS pos;
  CopyText(pos.objectNumber, sizeof pos.objectNumber, entry.catalogText);
  CopyText(pos.name, sizeof pos.name, entry.name);
  pos.pointCount = static_cast<int32_t>(query.timePoints.size());
  pos.times.resize(query.timePoints.size());
  return pos;
}

// One observation of the TLE from the site at the UTC Julian date.
struct Observed {
  double satellite[3] = {0, 0, 0};
  double ra = 0, dec = 0, range = 0, rate = 0, pa = 0;
  uint8_t shadow = 0;
  double horizon[6] = {0, 0, 0, 0, 0, 0};  // azimuth, altitude of satellite, Sun, Moon (radians)
};

Observed Observe(const TLE_RECORD& tle, const Site& site, double jd, const OBSERVATORY_INFO* profile) {
  double observer[3], later[3], dpt[2];
  ComputeObserverPosition(observer, dpt, site.latitude, site.longitude, site.height, jd);
  // The position 1e-5 day (0.864 s) later is passed along with the first. Both calls write dpt, so
  // the angles used below are those of the second.
  ComputeObserverPosition(later, dpt, site.latitude, site.longitude, site.height, jd + 1e-5);
  Observed o;
  ComputeSatelliteObservation(tle, observer, later, o.satellite, &o.ra, &o.dec, jd, dpt[0], dpt[1], &o.range,
                              &o.shadow, o.horizon, &o.rate, &o.pa, profile);
  return o;
}

// The status line that tells how far from its epoch the TLE was propagated, when that is farther
// than kTLEAgeWarningDays at any time point.
void WarnAboutAge(const TLE_RECORD& tle, const TLE_TEXT_ENTRY& entry, const ARTSAT_QUERY& query) {
  double farthest = 0;
  for (const double t : query.timePoints) {
    double jd = 0;
    UnixTimeToJD(&jd, t);
    // Kept with its sign while the size decides: time points 10 days after and 40 days before the
    // epoch give -40, which selects the second message and prints 40.0.
    if (std::fabs(jd - tle.epoch) > std::fabs(farthest)) farthest = jd - tle.epoch;
  }
  if (std::fabs(farthest) <= kTLEAgeWarningDays) return;
  double epochUnix = 0;
  JDToUnixTime(&epochUnix, tle.epoch);
  // floor rounds epochs before 1970 down as well; a bare cast would round -0.5 up to 0.
  const std::time_t epochSeconds = static_cast<std::time_t>(std::floor(epochUnix));
  std::tm utc{};
  gmtime_r(&epochSeconds, &utc);
  char epochText[32];
  std::strftime(epochText, sizeof epochText, "%Y-%m-%d %H:%M UTC", &utc);
  // The catalogue text ends in the classification letter.
  std::string object = entry.catalogText.substr(0, 5);
  const std::string_view name = TrimmedName(entry.name);
  if (!name.empty()) object += " (" + std::string(name) + ")";
  char text[256];
  if (farthest > 0) {
    std::snprintf(text, sizeof text, "Warning: the TLE of %s is %.1f days old at the times propagated to (epoch %s); "
                  "its positions may be far off.", object.c_str(), farthest, epochText);
  } else {
    std::snprintf(text, sizeof text, "Warning: the epoch of the TLE of %s lies %.1f days after the times propagated "
                  "to (epoch %s); its positions may be far off.", object.c_str(), -farthest, epochText);
  }
  AddStatus0(text, true);
}

}  // namespace

bool PropagateRequestTLE(ARTSAT_QUERY& query, const OBSERVATORY_INFO* profile) {
  std::vector<TLE_TEXT_ENTRY> entries;
  if (!ReadRequestEntries(profile, &entries)) return false;
  // front needs the non-empty list that ReadRequestEntries guarantees.
  const TLE_TEXT_ENTRY& entry = entries.front();
  TLE_RECORD tle{};
  if (ParseTLE(entry.line1, entry.line2, &tle) < 0) {
    AddStatus0(TLEUnusableText(entry.line1, entry.line2).c_str(), true);
    return false;
  }
  WarnAboutAge(tle, entry, query);
  const Site site = SiteOf(*profile);
  ARTSAT_POS pos = NewResult(query, entry);
  pos.ephPoints.resize(query.timePoints.size());
  for (std::size_t i = 0; i < query.timePoints.size(); ++i) {
    double jd = 0;
    UnixTimeToJD(&jd, query.timePoints[i]);
    const Observed o = Observe(tle, site, jd, profile);
    ARTSAT_EPH_POINT& p = pos.ephPoints[i];
    p.range = static_cast<float>(o.range);
    // horizon holds azimuth and altitude pairs in radians, so 1, 3 and 5 are the altitudes of
    // satellite, Sun and Moon; the azimuths at 2 and 4 are not stored.
    p.altitude = static_cast<float>(o.horizon[1] * kDegPerRad);
    p.azimuth = static_cast<float>(o.horizon[0] * kDegPerRad);
    p.sunAlt = static_cast<float>(o.horizon[3] * kDegPerRad);
    p.moonAlt = static_cast<float>(o.horizon[5] * kDegPerRad);
    p.rate = static_cast<float>(o.rate);
    p.pa = static_cast<float>(o.pa);
    p.inShadow = o.shadow;
    p.ra = o.ra;
    p.dec = o.dec;
    // The stored time is jd converted back, so it belongs to the date propagated and may differ
    // from the query's value in the last digits.
    JDToUnixTime(&pos.times[i], jd);
  }
  query.results.push_back(std::move(pos));
  return true;
}

bool PropagateRequestTLEsForViewer(ARTSAT_QUERY& query, const OBSERVATORY_INFO* profile) {
  std::vector<TLE_TEXT_ENTRY> entries;
  if (!ReadRequestEntries(profile, &entries)) return false;
  const Site site = SiteOf(*profile);
  // The result of each call is ignored: a TLE that fails loses only its own result, and the
  // function returns true even when none parsed.
  for (TLE_TEXT_ENTRY& entry : entries)
    PropagateTLEForViewer(query, entry, profile, site.latitude, site.longitude, site.height);
  return true;
}

bool PropagateTLEForViewer(ARTSAT_QUERY& query, TLE_TEXT_ENTRY& entry, const OBSERVATORY_INFO* profile,
                           double latitude, double longitude, double height) {
  TLE_RECORD tle{};
  if (ParseTLE(entry.line1, entry.line2, &tle) < 0) {
    AddStatus0(TLEUnusableText(entry.line1, entry.line2).c_str(), true);
    return false;
  }
  WarnAboutAge(tle, entry, query);
  ReadTLELine1Info(entry.line1, &entry.launchYear, &entry.designator, &entry.epochTime);
  ReadTLELine2Info(entry.line2, &entry.inclination, &entry.eccentricity, &entry.revsPerDay,
                   &entry.catalogNumber, &entry.node);
  ARTSAT_POS pos = NewResult(query, entry);
  pos.viewPoints.resize(query.timePoints.size());
  // Without time points a result with no points is still appended; the test keeps front from being
  // called on an empty list.
  if (!query.timePoints.empty()) {
    const Site site{latitude, longitude, height};
    double jd0 = 0;
    UnixTimeToJD(&jd0, query.timePoints.front());
    const double periodDays = 1.0 / std::clamp(entry.revsPerDay, 0.5, 30.0);
    for (std::size_t i = 0; i < query.timePoints.size(); ++i) {
      double jd = 0;
      UnixTimeToJD(&jd, query.timePoints[i]);
      const Observed o = Observe(tle, site, jd, profile);
      ARTSAT_VIEW_POINT& p = pos.viewPoints[i];
      p = ARTSAT_VIEW_POINT{};
      p.inShadow = o.shadow;
      // Whole revolutions since the first time point, not since the epoch: at 15 per day, half a
      // day later gives 7.5 and is stored as 7. The byte starts over at 0 after 255.
      p.revolutions = static_cast<uint8_t>(static_cast<int>((jd - jd0) / periodDays));
      p.range = static_cast<float>(o.range);
      p.rate = static_cast<float>(o.rate);
      p.pa = static_cast<float>(o.pa);
      p.ra = static_cast<float>(o.ra);
      p.dec = static_cast<float>(o.dec);
      p.altitude = static_cast<float>(o.horizon[1] * kDegPerRad);
      p.azimuth = static_cast<float>(o.horizon[0] * kDegPerRad);
      p.x = static_cast<float>(o.satellite[0]);
      p.y = static_cast<float>(o.satellite[1]);
      p.z = static_cast<float>(o.satellite[2]);
      JDToUnixTime(&pos.times[i], jd);
    }
  }
  query.results.push_back(std::move(pos));
  return true;
}
