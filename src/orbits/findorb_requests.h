// The request files of orbit computations: requested times, observer location, requested objects
// and the container that joins them for the service or the local program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orbits/ephemeris_request.h"
#include "orbits/findorb_records.h"

struct OBJ_KNOWN;
struct OBSERVATORY_INFO;

constexpr uint32_t kFindOrbRequestVersion = 0x1FFFF;
constexpr size_t kDatasetGridMaxPoints = 601;
constexpr size_t kPlannerMaxTimes = 4321;
constexpr size_t kTleMaxTimes = 10081;

constexpr const char* kObserverInfoFile = "observer-info.txt";
constexpr const char* kRequestedJdFile = "requested-jd.txt";
constexpr const char* kRequestedObjectsFile = "requested-objects.dat";
constexpr const char* kPhotometryRequestFile = "photometry-request.dat";
constexpr const char* kToggledIndicesFile = "toggled-indices.dat";
constexpr const char* kObservationsFile = "observations.txt";
constexpr const char* kRequestContainerFile = "online_findorb_request.dat";
constexpr const char* kFindOrbResultFile = "online_findorb_result.dat";

// The dataset's times: every image's mid-exposure time (seconds since 1970) as a Julian date, then,
// when there are two or more images with positive first and last times, a regular grid from the
// first to the last: 60 s steps, 600 s from a span of 599 whole minutes, 3600 s from 5999 minutes,
// at most 601 points.
std::vector<double> DatasetRequestJDs(const std::vector<double>& midTimesUnix);
// From start to end (seconds since 1970) every step minutes, ending with the first point at or
// after the end, at most 4321 times; as Julian dates.
std::vector<double> PlannerRequestJDs(double startUnix, double endUnix, int stepMinutes);
// The same over Julian dates with the step in minutes, at most 10081 times.
std::vector<double> TleRequestJDs(double startJd, double endJd, int stepMinutes);
// One "%.6f\n" line per date; false when the list is empty or the file cannot be written.
bool WriteRequestedJD(const std::string& path, const std::vector<double>& jds);

// A site of its own (the fast-mover results window's), signed degrees and metres.
struct FindOrbObserverSite {
  double latitude = 0, longitude = 0, height = 0;
};
// The three lines "LAT=...", "LON=...", "MPC_CODE=..." of the site when given, else of the
// profile; nothing when neither is given.
std::optional<std::string> FormatObserverInfo(const std::optional<FindOrbObserverSite>& site, const OBSERVATORY_INFO* profile,
                                              bool satellite);

// The object record of an orbit: a state vector (kind 700), mean elements (kind 100) or
// perihelion elements (kind 200).
FINDORB_OBJECT_RECORD ObjectRecordFromOrbit(const FINDORB_ORBIT& orbit);
// The object record of a known object for precise positions.
FINDORB_OBJECT_RECORD ObjectRecordFromKnown(const OBJ_KNOWN& known);
// The orbit of a known object: "[packed][number][name]" (63 characters at most) and its elements.
void FillOrbitFromKnown(FINDORB_ORBIT* orbit, const OBJ_KNOWN& known);
// u32 0x1FFFF, u32 count, the records.
bool WriteRequestedObjects(const std::string& path, const std::vector<FINDORB_OBJECT_RECORD>& records);
// The photometry sets' times: u32 0x1FFFF, u32 set count, then per set a 32-byte head (char[16]
// observatory code, f64 longitude, f64 latitude), u32 date count n and n f64 Julian dates.
// *dateCount is the number of dates written, *firstJd the first non-zero one (0 without one).
// False when there is no date at all or the file cannot be written.
bool WritePhotometryRequest(const std::string& path, const std::vector<EPHEMERIS_REQUEST>& requests, int* dateCount,
                            double* firstJd);
// u32 0x1FFFF, u32 count, the use flags as i32.
bool WriteToggledIndices(const std::string& path, const std::vector<int32_t>& flags);
// "online_findorb_request.dat" in the folder: u32 0x1FFFF, u32 kind, u32 file count, then per file
// u32 length and its bytes. A file that cannot be read fails it.
bool WriteRequestContainer(const std::string& folder, uint32_t kind, const std::vector<std::string>& names);
