// Object data of the photometry sets' points: the ephemeris requests for chosen points, the
// answer read back and applied to those same points, the light-time correction, airmass and
// reduced (H,G) magnitude derived from it, its reset, and the local orbit program's results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/line_ephemeris.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/photometry_set.h"
#include "lightcurve/photometry_settings.h"
#include "orbits/ephemeris_request.h"

// Requester code of the photometry sets in the orbit service's answer.
constexpr uint32_t kPhotometryEphemerisRequester = 200;
// The local orbit program's result file and the layout of its records.
constexpr const char* kFindOrbPositionsFile = "000-orb-pos-result.dat";
constexpr size_t kFindOrbPositionRecordSize = 312;

// A point of a set that object data is asked for or given to.
struct PhotometryPointTarget {
  PHOTOMETRY_SET* set = nullptr;      // not owned
  PHOTOMETRY_ENTRY* entry = nullptr;  // a point of set; not owned
};
using PhotometryTargetList = std::vector<PhotometryPointTarget>;

// The points of the sets, in set order and then point order.
PhotometryTargetList TargetsOfSets(std::span<PHOTOMETRY_SET* const> sets);

// The geometry of an object at one point's time.
struct PhotometryObjectValues {
  double altitude = 0;     // degrees
  double distEarth = 0;    // AU
  double distSun = 0;      // AU
  double phaseAngle = 0;   // degrees
  double pabl = 0;         // degrees
  double pabb = 0;         // degrees
  double speed = 0;        // arcseconds per minute
  double posAngle = 0;     // degrees
};

// The values of an ephemeris line in the form the points take them.
PhotometryObjectValues ObjectValuesOfLine(const LINE_EPHEMERIS& line);

class PhotometryObjectData {
 public:
  // The sets and settings (for the slope parameter G) must outlive this object.
  PhotometryObjectData(PhotometrySetList& sets, const PHOTOMETRY_SETTINGS& settings)
      : sets_(sets), settings_(settings) {}

  // Appends one request per run of targets of one set (site and times of its points) and remembers
  // the targets as the points the next answer is for.
  void GetEphemerisRequests(const PhotometryTargetList& targets, std::vector<EPHEMERIS_REQUEST>* requests);
  // Reads the orbit service's answer (requester 200) and applies its records in order to the points
  // of the last request. An answer that does not open shows "Unable to open ephemeris file for
  // reading." and returns false; a foreign or damaged one applies what was read before the damage.
  bool LoadEphemerisResult(const std::string& path);
  // Gives each target the line nearest to its unixTime; no lines change nothing.
  void ApplyNearestEphemeris(const PhotometryTargetList& targets, std::span<const LINE_EPHEMERIS> lines);
  // Stores the values in the point with their airmass, light-time corrected time and reduced
  // magnitude.
  void ApplyObjectValues(PHOTOMETRY_ENTRY& e, const PhotometryObjectValues& values) const;
  // The reduced magnitude of the point from magMeasured and its geometry; magAbsoluteValid says
  // whether it could be computed (distances and phase function above 0).
  bool ComputeReducedMagnitude(PHOTOMETRY_ENTRY& e) const;
  // ComputeReducedMagnitude for every point of every included set.
  void RecomputeReducedMagnitudes(const PHOTOMETRY_PARAM& param) const;
  // Clears the ephemeris-derived values of the targets.
  void ResetObjectData(const PhotometryTargetList& targets) const;
  // Reads "000-orb-pos-result.dat" of the folder and gives its records in order to the targets.
  // No targets: an error message. False without message when the file is missing or foreign;
  // false with a message when the records run out (the points before keep their values).
  bool LoadFindOrbResults(const std::string& folder, const PhotometryTargetList& targets) const;

  // The targets of the last request.
  const PhotometryTargetList& RequestedTargets() const { return requested_; }

 private:
  // Gives the k-th target the k-th line; with jds, a target also counts as gone when its point's
  // time is no longer jds[k].
  void ApplyLinesInOrder(const PhotometryTargetList& targets, const std::vector<double>* jds,
                         std::span<const LINE_EPHEMERIS> lines) const;

  PhotometrySetList& sets_;
  const PHOTOMETRY_SETTINGS& settings_;
  PhotometryTargetList requested_;
  std::vector<double> requestedJds_;  // the time of each requested point when it was asked for
};
