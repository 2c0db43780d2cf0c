// Writing the request files of orbit computations.
#include "orbits/findorb_requests.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/observatory_info.h"
#include "core/time_utils.h"
#include "orbits/obj_known.h"
#include "platform/file_ptr.h"

namespace {

double UnixToJd(double t) {
  double jd = 0;
  UnixTimeToJD(&jd, t);
  return jd;
}

// start, start + step, ..., ending with the first point at or after end; at most `limit` points.
std::vector<double> StepsUntilPast(double start, double end, double step, size_t limit) {
  // Each point is computed from start rather than by repeated addition, so rounding errors do not
  // pile up over thousands of steps.
  std::vector<double> points;
  for (size_t k = 0; k < limit; ++k) {
    const double t = start + static_cast<double>(k) * step;
    points.push_back(t);
    // The test comes after the push, so the start is included and the last point may pass the end:
    // 0 to 150 by 60 gives 0, 60, 120, 180. A step of zero or less yields the start alone.
    if (t >= end || step <= 0) break;
  }
  return points;
}

std::string FormatObserverText(const char* fmt, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), fmt, value);
  return text;
}

// Writes each word as its four in-memory bytes, so the files carry the machine's byte order.
bool WriteU32s(FILE* f, std::initializer_list<uint32_t> words) {
  for (uint32_t w : words) {
    if (std::fwrite(&w, 4, 1, f) != 1) return false;
  }
  return true;
}

}  // namespace

// The image times come first and in the order given, one per image, so a reader can match them by
// position. The grid follows them and repeats the first time.
std::vector<double> DatasetRequestJDs(const std::vector<double>& midTimesUnix) {
  std::vector<double> jds;
  for (double t : midTimesUnix) jds.push_back(UnixToJd(t));
  if (midTimesUnix.size() < 2) return jds;
  const double first = midTimesUnix.front(), last = midTimesUnix.back();
  if (first <= 0 || last <= 0) return jds;
  // The cast drops partial minutes: a span of 35990 s is 599 minutes and already gets 600 s steps.
  // The cap matters only for 3600 s steps, where 601 points cover 600 hours.
  const long spanMinutes = static_cast<long>((last - first) / 60);
  const double step = spanMinutes >= 5999 ? 3600 : spanMinutes >= 599 ? 600 : 60;
  for (size_t k = 0; k < kDatasetGridMaxPoints; ++k) {
    const double t = first + static_cast<double>(k) * step;
    // Unlike StepsUntilPast, the grid never passes the last image: a span of 150 s gives 0, 60 and
    // 120. If the last time precedes the first, no grid point is added.
    if (t > last) break;
    jds.push_back(UnixToJd(t));
  }
  return jds;
}

// At one-minute steps the limit of 4321 points covers exactly three days, both ends included; a
// longer range is cut off before its end.
std::vector<double> PlannerRequestJDs(double startUnix, double endUnix, int stepMinutes) {
  std::vector<double> jds;
  for (double t : StepsUntilPast(startUnix, endUnix, stepMinutes * 60.0, kPlannerMaxTimes)) jds.push_back(UnixToJd(t));
  return jds;
}

// Steps directly in days, 1440 minutes each. At one-minute steps the 10081 points cover seven
// days.
std::vector<double> TleRequestJDs(double startJd, double endJd, int stepMinutes) {
  return StepsUntilPast(startJd, endJd, stepMinutes / 1440.0, kTleMaxTimes);
}

bool WriteRequestedJD(const std::string& path, const std::vector<double>& jds) {
  // Checked before opening, so an empty list leaves an existing file untouched.
  if (jds.empty()) return false;
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  for (double jd : jds) {
    // Six decimals of a day resolve about 0.09 s.
    if (std::fprintf(f.get(), "%.6f\n", jd) < 0) return false;
  }
  // Output is buffered, so a write error such as a full disk may show only at the flush; without
  // it the function could report success.
  return std::fflush(f.get()) == 0;
}

// The site takes precedence over the profile.
std::optional<std::string> FormatObserverInfo(const std::optional<FindOrbObserverSite>& site, const OBSERVATORY_INFO* profile,
                                              bool satellite) {
  std::string lat, lon, code;
  if (site) {
    // The sign moves into the hemisphere letter: -33.5 becomes "S 33.5000". Latitudes are padded
    // with zeros and longitudes with spaces.
    lat = FormatObserverText(site->latitude < 0 ? "S %07.4f" : "N %07.4f", std::fabs(site->latitude));
    lon = FormatObserverText(site->longitude < 0 ? "W %8.4f" : "E %8.4f", std::fabs(site->longitude));
    // For a site of its own the MPC_CODE line carries the height instead of a code, as it does for
    // a satellite below.
    code = FormatObserverText("%f", site->height);
  } else if (profile) {
    // Here a flag of 0 selects N, and likewise E for the longitude, whatever the field names
    // suggest. The letter comes from the flag alone, not from the value's sign.
    lat = FormatObserverText(profile->state_lat_north == 0 ? "N %07.4f" : "S %07.4f", profile->latitude);
    lon = FormatObserverText(profile->state_lon_east == 0 ? "E %8.4f" : "W %8.4f", profile->longitude);
    code = std::string(profile->mpc_code, strnlen(profile->mpc_code, sizeof(profile->mpc_code)));
    if (satellite) {
      code = FormatObserverText("%f", profile->height_in_meters);
    } else if (profile->observatory_status >= 1 && profile->observatory_status <= 3) {
      code = "247";
    }
  } else {
    return std::nullopt;
  }
  return "LAT=" + lat + "\nLON=" + lon + "\nMPC_CODE=" + code + "\n";
}

FINDORB_OBJECT_RECORD ObjectRecordFromOrbit(const FINDORB_ORBIT& orbit) {
  FINDORB_OBJECT_RECORD r;
  // The record is written to disk as raw bytes, so padding, reserved and computed fields must be
  // zero, as must elements that the chosen form does not set.
  std::memset(&r, 0, sizeof(r));
  switch (ClassifyFindOrbOrbit(orbit)) {
    case FindOrbOrbitForm::kStateVector:
      r.orbit_kind = kFindOrbOrbitStateVector;
      r.epoch_jd = orbit.epoch_jd;
      r.perihelion_jd = orbit.perihelion_jd;
      // Copies 48 bytes across the six adjacent doubles M, a, e, i, w and node, which then hold x,
      // y, z, vx, vy and vz. Reordering those fields would break this.
      std::memcpy(&r.M, orbit.state, sizeof(orbit.state));
      r.H = static_cast<float>(orbit.H);
      r.G = static_cast<float>(orbit.G);
      break;
    case FindOrbOrbitForm::kMinorPlanet:
      r.orbit_kind = 100;
      // The elements have their own epoch; epoch_jd of the orbit belongs to the state vector.
      r.epoch_jd = orbit.elements_epoch_jd;
      r.M = orbit.M;
      r.a = orbit.a;
      r.e = orbit.e;
      r.i = orbit.i;
      r.w = orbit.w;
      r.node = orbit.node;
      r.H = static_cast<float>(orbit.H);
      r.G = static_cast<float>(orbit.G);
      break;
    case FindOrbOrbitForm::kComet:
      r.orbit_kind = 200;
      r.epoch_jd = orbit.elements_epoch_jd;
      r.perihelion_jd = orbit.perihelion_jd;
      r.q = orbit.q;
      r.e = orbit.e;
      r.i = orbit.i;
      r.w = orbit.w;
      r.node = orbit.node;
      break;
  }
  return r;
}

namespace {

double KnownPerihelionJd(const OBJ_KNOWN& k) {
  double jd = 0;
  CalendarToJD(k.perihelion_year, k.perihelion_month, k.perihelion_day, k.perihelion_hour, k.perihelion_minute, &jd,
               k.perihelion_second);
  return jd;
}

}  // namespace

FINDORB_OBJECT_RECORD ObjectRecordFromKnown(const OBJ_KNOWN& k) {
  FINDORB_OBJECT_RECORD r;
  std::memset(&r, 0, sizeof(r));
  r.orbit_kind = k.source_key;
  // The three text fields are copied whole, terminator or not, so the source fields must be at
  // least as long as the record's.
  std::memcpy(r.designation, k.designation, sizeof(r.designation));
  std::memcpy(r.number, k.number, sizeof(r.number));
  std::memcpy(r.name, k.name, sizeof(r.name));
  r.epoch_year = k.epoch_year;
  r.epoch_month = k.epoch_month;
  r.epoch_day = k.epoch_day;
  r.position_valid = k.position_valid;
  r.H = k.H;
  r.G = k.G;
  r.M = k.M;
  r.w = k.w;
  r.node = k.node;
  r.i = k.i;
  r.e = k.e;
  r.a = k.a;
  r.epoch_jd = k.epoch_jd;
  r.q = k.q;
  // Only source key 200 gets a perihelion date; for other keys it stays 0.
  r.perihelion_jd = k.source_key == 200 ? KnownPerihelionJd(k) : 0;
  return r;
}

void FillOrbitFromKnown(FINDORB_ORBIT* orbit, const OBJ_KNOWN& k) {
  // Clearing also zeroes the state vector, without which ClassifyFindOrbOrbit would report that
  // form before looking at the elements.
  std::memset(orbit, 0, sizeof(*orbit));
  auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
  const std::string name = "[" + text(k.designation, sizeof(k.designation)) + "][" + text(k.number, sizeof(k.number)) +
                           "][" + text(k.name, sizeof(k.name)) + "]";
  std::snprintf(orbit->name, sizeof(orbit->name), "%s", name.c_str());
  orbit->e = k.e;
  orbit->i = k.i;
  orbit->w = k.w;
  orbit->node = k.node;
  if (k.source_key == 200) {
    orbit->elements_epoch_jd = k.epoch_jd;
    orbit->q = k.q;
    orbit->perihelion_jd = KnownPerihelionJd(k);
    // Leaving M and a at 0 makes ClassifyFindOrbOrbit take this orbit for a comet.
    return;
  }
  orbit->M = k.M;
  orbit->a = k.a;
  CalendarToJD(k.epoch_year, k.epoch_month, k.epoch_day, 0, 0, &orbit->elements_epoch_jd, 0);
  orbit->H = k.H;
  orbit->G = k.G;
}

// An empty list is valid and gives just the 8-byte head.
bool WriteRequestedObjects(const std::string& path, const std::vector<FINDORB_OBJECT_RECORD>& records) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f || !WriteU32s(f.get(), {kFindOrbRequestVersion, static_cast<uint32_t>(records.size())})) return false;
  if (!records.empty() && std::fwrite(records.data(), sizeof(FINDORB_OBJECT_RECORD), records.size(), f.get()) !=
                              records.size()) {
    return false;
  }
  return std::fflush(f.get()) == 0;
}

bool WritePhotometryRequest(const std::string& path, const std::vector<EPHEMERIS_REQUEST>& requests, int* dateCount,
                            double* firstJd) {
  size_t total = 0;
  double first = 0;
  for (const EPHEMERIS_REQUEST& request : requests) {
    total += request.jds.size();
    for (double jd : request.jds) {
      // Takes the first non-zero date in request order, which need not be the earliest.
      if (first == 0 && jd != 0) first = jd;
    }
  }
  // Comes before the file is opened, so a request without dates does not truncate an existing one.
  // A single set without dates is still written, with a count of 0.
  if (total == 0) return false;
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f || !WriteU32s(f.get(), {kFindOrbRequestVersion, static_cast<uint32_t>(requests.size())})) return false;
  static_assert(sizeof(EPHEMERIS_SITE::mpcCode) == 16);
  for (const EPHEMERIS_REQUEST& request : requests) {
    // Longitude goes before latitude. A set with 3 dates takes 16 + 16 + 4 + 24 = 60 bytes.
    const double place[2] = {request.site.longitude, request.site.latitude};
    if (std::fwrite(request.site.mpcCode, 1, 16, f.get()) != 16 || std::fwrite(place, 8, 2, f.get()) != 2 ||
        !WriteU32s(f.get(), {static_cast<uint32_t>(request.jds.size())})) {
      return false;
    }
    if (!request.jds.empty() && std::fwrite(request.jds.data(), 8, request.jds.size(), f.get()) != request.jds.size()) {
      return false;
    }
  }
  // The two outputs are set only after this flush, so on failure the caller's values stay
  // unchanged.
  if (std::fflush(f.get()) != 0) return false;
  *dateCount = static_cast<int>(total);
  *firstJd = first;
  return true;
}

// Writes the flag of every row by position, not a list of changed indices; five flags make 8 + 20
// = 28 bytes.
bool WriteToggledIndices(const std::string& path, const std::vector<int32_t>& flags) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f || !WriteU32s(f.get(), {kFindOrbRequestVersion, static_cast<uint32_t>(flags.size())})) return false;
  if (!flags.empty() && std::fwrite(flags.data(), 4, flags.size(), f.get()) != flags.size()) return false;
  return std::fflush(f.get()) == 0;
}

// The listed files must already be complete in the folder. Their names are not stored, so a reader
// has only the order of names to tell them apart.
bool WriteRequestContainer(const std::string& folder, uint32_t kind, const std::vector<std::string>& names) {
  FilePtr f(std::fopen((folder + "/" + kRequestContainerFile).c_str(), "wb"));
  if (!f || !WriteU32s(f.get(), {kFindOrbRequestVersion, kind, static_cast<uint32_t>(names.size())})) return false;
  for (const auto& name : names) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file yields an empty string here and is stored as length 0 with no bytes, which is
    // not a failure.
    const std::string data = bytes.str();
    if (!WriteU32s(f.get(), {static_cast<uint32_t>(data.size())})) return false;
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f.get()) != data.size()) return false;
  }
  return std::fflush(f.get()) == 0;
}
