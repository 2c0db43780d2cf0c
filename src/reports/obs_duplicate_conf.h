// OBS_DUPLICATE_CONF: the duplicate finder's tolerances, kept in "obs_duplicate_conf.dat" of the
// application-data folder (shared by all observatory profiles) as the 16-byte record alone,
// without a version word.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* kObsDuplicateConfFileName = "obs_duplicate_conf.dat";

struct OBS_DUPLICATE_CONF {
  double maxTimeDifference = 0.0;  // seconds
  double maxDistance = 1.0;        // arcseconds
};
static_assert(sizeof(OBS_DUPLICATE_CONF) == 16);
static_assert(offsetof(OBS_DUPLICATE_CONF, maxTimeDifference) == 0);
static_assert(offsetof(OBS_DUPLICATE_CONF, maxDistance) == 8);

std::string ObsDuplicateConfPath();
// Reads the file over conf; a missing file, or one that is not exactly 16 bytes, keeps conf.
void LoadObsDuplicateConf(OBS_DUPLICATE_CONF& conf);
// Replaces the file; false when it could not be written.
bool SaveObsDuplicateConf(const OBS_DUPLICATE_CONF& conf);
