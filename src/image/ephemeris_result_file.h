// Reading the orbit service's result file: the object data of the first ephemeris point of a
// kind-102 answer, which the image viewer's observation overlay shows.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kEphemerisFileVersion = 0x1FFFF;
constexpr uint32_t kEphemerisKindViewer = 102;
constexpr uint32_t kEphemerisMaxCount = 9999;
constexpr uint32_t kEphemerisMaxBlock = 0x6400000;
constexpr uint32_t kEphemerisMaxRecords = 9999999;
constexpr size_t kEphemerisRecordSize = 376;

// Object data of one ephemeris point (angles in degrees, distances in AU, speed in arcseconds per
// minute).
struct EPHEMERIS_OBJECT_DATA {
  bool valid = false;
  double ra = 0, dec = 0, phase = 0, altitude = 0, azimuth = 0;
  double earthDistance = 0, sunDistance = 0, pabl = 0, pabb = 0;
  double speed = 0, pa = 0, psAng = 0, psAMV = 0;
};

enum class EphemerisReadResult { kOpenFailed, kNoData, kRead };

// "online_findorb_result.dat" in the process's work folder ops/f<pid> of the application-data
// folder.
std::string GetOnlineFindOrbResultPath();

// Reads the header (version, kind 102, block count 1..9999, largest block 1..0x6400000) and the
// blocks in turn; reading ends quietly at the first value outside its limits, a block longer
// than the largest declared, or a record count that does not fit its block. *first receives the
// first point found.
EphemerisReadResult ReadEphemerisObjectData(const std::string& path, EPHEMERIS_OBJECT_DATA* first);
