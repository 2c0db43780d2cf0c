// Ephemeris data of the photometry sets' points and the values derived from it.
#include "lightcurve/photometry_object_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/astro_math.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/message_box.h"
#include "image/ephemeris_files.h"
#include "platform/file_ptr.h"

namespace {

// Seconds light takes for one astronomical unit, as the light-time correction counts it.
constexpr double kLightSecondsPerAu = 499.0;

// Byte offsets of the doubles of one record of the local orbit program's result file.
constexpr size_t kPosRate = 200, kPosAngle = 208, kPosDistEarth = 216, kPosDistSun = 224, kPosPhase = 232,
                 kPosPabl = 240, kPosPabb = 248, kPosAltitude = 256;
// The altitude is the last double read and ends at byte 264, inside the 312-byte record, so no
// read passes the end of the buffer.
static_assert(kPosAltitude + sizeof(double) <= kFindOrbPositionRecordSize);

void ObjectDataError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Which set each point of the sets belongs to now.
std::unordered_map<const PHOTOMETRY_ENTRY*, const PHOTOMETRY_SET*> LivePointOwners(const PhotometrySetList& sets) {
  // Keyed by address, so a remembered pointer can be looked up without being dereferenced, even if
  // its point has since been deleted.
  std::unordered_map<const PHOTOMETRY_ENTRY*, const PHOTOMETRY_SET*> owners;
  for (const PhotometrySetPtr& set : sets) {
    for (const PhotometryEntryPtr& e : set->entries) owners.emplace(e.get(), set.get());
  }
  return owners;
}

PhotometryObjectValues ObjectValuesOfPositionRecord(const uint8_t* record) {
  // Values are fetched by byte offset instead of casting the buffer to a struct, so the result
  // does not depend on padding or host byte order.
  const auto at = [record](size_t offset) { return ReadLE<double>(record + offset); };
  PhotometryObjectValues v;
  v.altitude = at(kPosAltitude);
  v.distEarth = at(kPosDistEarth);
  v.distSun = at(kPosDistSun);
  v.phaseAngle = at(kPosPhase);
  v.pabl = at(kPosPabl);
  v.pabb = at(kPosPabb);
  v.speed = at(kPosRate);
  v.posAngle = at(kPosAngle);
  return v;
}

}  // namespace

// The targets borrow their pointers: deleting a set or point leaves them dangling, so a list kept
// for later must be checked against the live sets first.
PhotometryTargetList TargetsOfSets(std::span<PHOTOMETRY_SET* const> sets) {
  PhotometryTargetList targets;
  for (PHOTOMETRY_SET* set : sets) {
    for (const PhotometryEntryPtr& e : set->entries) targets.push_back({set, e.get()});
  }
  return targets;
}

PhotometryObjectValues ObjectValuesOfLine(const LINE_EPHEMERIS& line) {
  PhotometryObjectValues v;
  v.altitude = line.elevation;
  v.distEarth = line.delta;
  v.distSun = line.r;
  v.phaseAngle = line.phase;
  v.pabl = line.pabLon;
  v.pabb = line.pabLat;
  v.speed = line.motionRate;
  v.posAngle = line.motionPA;
  return v;
}

void PhotometryObjectData::GetEphemerisRequests(const PhotometryTargetList& targets,
                                                std::vector<EPHEMERIS_REQUEST>* requests) {
  // Targets and times are stored in parallel, in the order the times go into the requests.
  // LoadEphemerisResult relies on that order to pair answer lines with points.
  requested_ = targets;
  requestedJds_.clear();
  const PHOTOMETRY_SET* current = nullptr;
  for (const PhotometryPointTarget& t : targets) {
    // A request covers a run of consecutive points of one set: sets in the order A, A, B, A give
    // three requests. As current starts null, the first target opens its own request even if the
    // caller's list already holds some.
    if (requests->empty() || t.set != current) {
      current = t.set;
      EPHEMERIS_REQUEST request;
      // A set without metadata leaves the request's site at its defaults.
      if (const ALCDEF_METADATA* meta = MetadataOf(*t.set)) {
        CopyTextBounded(request.site.mpcCode, meta->mpcCode, static_cast<int>(sizeof request.site.mpcCode));
        request.site.longitude = meta->obsLongitude;
        request.site.latitude = meta->obsLatitude;
      }
      requests->push_back(std::move(request));
    }
    requests->back().jds.push_back(t.entry->jd);
    requestedJds_.push_back(t.entry->jd);
  }
}

bool PhotometryObjectData::LoadEphemerisResult(const std::string& path) {
  std::vector<LINE_EPHEMERIS> lines;
  if (!ReadOrbitServiceEphemeris(path, kPhotometryEphemerisRequester, nullptr, 0, 0, lines, nullptr)) {
    ObjectDataError("Unable to open ephemeris file for reading.");
    return false;
  }
  ApplyLinesInOrder(requested_, &requestedJds_, lines);
  return true;
}

void PhotometryObjectData::ApplyLinesInOrder(const PhotometryTargetList& targets, const std::vector<double>* jds,
                                             std::span<const LINE_EPHEMERIS> lines) const {
  const auto owners = LivePointOwners(sets_);
  // Surplus lines are ignored, and targets beyond the last line keep their values.
  const size_t n = std::min(targets.size(), lines.size());
  for (size_t k = 0; k < n; ++k) {
    const auto owner = owners.find(targets[k].entry);
    // The sets may have changed since the request. This test must precede the next one, which
    // dereferences the entry. A skipped target still uses up its line, so later pairs stay
    // aligned.
    if (owner == owners.end() || owner->second != targets[k].set) continue;
    // Catches a point whose time was changed, or a new point at a reused address. Exact comparison
    // works because the stored time is a plain copy of jd.
    if (jds != nullptr && (k >= jds->size() || targets[k].entry->jd != (*jds)[k])) continue;
    ApplyObjectValues(*targets[k].entry, ObjectValuesOfLine(lines[k]));
  }
}

void PhotometryObjectData::ApplyNearestEphemeris(const PhotometryTargetList& targets,
                                                 std::span<const LINE_EPHEMERIS> lines) {
  if (lines.empty()) return;
  for (const PhotometryPointTarget& t : targets) {
    // Matching goes by time, so one line may serve several points and the order of the targets
    // does not matter. A negative index leaves the point unchanged.
    const int nearest = NearestEphemerisLine(lines, t.entry->unixTime);
    if (nearest >= 0) ApplyObjectValues(*t.entry, ObjectValuesOfLine(lines[static_cast<size_t>(nearest)]));
  }
}

// Answer lines, nearest lines and orbit program records all end up here, so the derived values are
// computed the same way for each source.
void PhotometryObjectData::ApplyObjectValues(PHOTOMETRY_ENTRY& e, const PhotometryObjectValues& v) const {
  e.altitude = v.altitude;
  e.altitudeValid = 1;
  AirmassFromAltitude(&e.airmass, v.altitude);
  e.distEarth = v.distEarth;
  e.distSun = v.distSun;
  // Light time is converted from seconds to days and subtracted: at 2 AU it is 998 seconds, so
  // jdLtc is about 0.01155 days before jd.
  e.jdLtc = e.jd - kLightSecondsPerAu * e.distEarth / 86400.0;
  e.phaseAngle = v.phaseAngle;
  e.pabl = v.pabl;
  e.pabb = v.pabb;
  e.speed = v.speed;
  e.posAngle = v.posAngle;
  e.distValid = e.airmassValid = e.phaseValid = e.pablValid = e.pabbValid = e.ltcValid = 1;
  // Has to come last, since it reads the distances and phase angle stored above.
  ComputeReducedMagnitude(e);
}

bool PhotometryObjectData::ComputeReducedMagnitude(PHOTOMETRY_ENTRY& e) const {
  // Cleared first, so that a failed computation leaves no earlier result behind.
  e.magAbsolute = 0;
  e.magAbsoluteValid = 0;
  const double rd = e.distSun * e.distEarth;
  // Written as a negation so that NaN is rejected along with zero and negative products, none of
  // which has a usable logarithm.
  if (!(rd > 0)) return false;
  const double g = settings_.gSlope;
  // The phase functions take the tangent of half the phase angle, converted here from degrees to
  // radians.
  const double t = std::tan(e.phaseAngle * M_PI / 180.0 / 2.0);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  const double s = (1.0 - g) * phi1 + g * phi2;
  if (!(s > 0)) return false;
  // At 2 AU from the Sun, 1 AU from Earth and phase 0, s is 1 and rd is 2, so a measured 15.000
  // becomes 15 - 1.505 = 13.495.
  e.magAbsolute = e.magMeasured - 5.0 * std::log10(rd) + 2.5 * std::log10(s);
  e.magAbsoluteValid = 1;
  return true;
}

// Uses the geometry already stored in the points, so a changed slope parameter needs no new
// ephemeris.
void PhotometryObjectData::RecomputeReducedMagnitudes(const PHOTOMETRY_PARAM& param) const {
  for (const PhotometrySetPtr& set : sets_) {
    if (!IsSetIncluded(*set, param)) continue;
    for (const PhotometryEntryPtr& e : set->entries) ComputeReducedMagnitude(*e);
  }
}

void PhotometryObjectData::ResetObjectData(const PhotometryTargetList& targets) const {
  for (const PhotometryPointTarget& t : targets) {
    PHOTOMETRY_ENTRY& e = *t.entry;
    e.magAbsoluteValid = 0;
    e.jdLtc = e.hjd = e.distEarth = e.distSun = e.airmass = e.phaseAngle = 0;
    e.pabl = e.pabb = e.altitude = e.speed = e.magAbsolute = 0;
    // The flags are cleared with the values so that the zeros are not taken for real data.
    e.distValid = e.airmassValid = e.phaseValid = e.pablValid = e.pabbValid = e.ltcValid = e.altitudeValid = 0;
  }
}

bool PhotometryObjectData::LoadFindOrbResults(const std::string& folder, const PhotometryTargetList& targets) const {
  if (targets.empty()) {
    ObjectDataError("LoadFindOrbResults: listSelectedSets.size() < 1");
    return false;
  }
  FilePtr f(fopen((folder + "/" + kFindOrbPositionsFile).c_str(), "rb"));
  if (!f) return false;
  uint8_t word[4];
  // A short file or a different leading word ends the load before any point is changed.
  if (fread(word, 1, sizeof word, f.get()) != sizeof word || ReadLE<uint32_t>(word) != kEphemerisVersionWord) {
    return false;
  }
  // A missing or negative count announces no records; the records are read one by one, so a count
  // beyond the end of the file only means that they run out.
  int32_t count = 0;
  if (fread(word, 1, sizeof word, f.get()) == sizeof word) count = std::max(ReadLE<int32_t>(word), 0);
  uint8_t record[kFindOrbPositionRecordSize];
  int32_t read = 0;
  // Records are matched by position alone, so the targets must be in the order the result file was
  // produced for. Records left over after the last target are not read.
  for (const PhotometryPointTarget& t : targets) {
    if (read >= count || fread(record, 1, sizeof record, f.get()) != sizeof record) {
      ObjectDataError("LoadFindOrbResults: Unable to process all data elements.");
      return false;
    }
    ++read;
    ApplyObjectValues(*t.entry, ObjectValuesOfPositionRecord(record));
  }
  return true;
}
