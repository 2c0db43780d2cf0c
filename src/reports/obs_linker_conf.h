// OBS_LINKER_CONF: the linker window's settings, kept in "obs_linker_conf.dat" of the
// application-data folder (shared by all observatory profiles) as the version word 0x20000
// followed by the worker count and the link time-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kObsLinkerConfFileName = "obs_linker_conf.dat";
constexpr uint32_t kObsLinkerConfVersion = 0x20000;

struct OBS_LINKER_CONF {
  uint32_t version = kObsLinkerConfVersion;
  int32_t workers = 1;       // workers of the last run (informational)
  int32_t linkTimeout = 30;  // seconds allowed for one orbit fit
};
static_assert(sizeof(OBS_LINKER_CONF) == 12);
static_assert(offsetof(OBS_LINKER_CONF, version) == 0);
static_assert(offsetof(OBS_LINKER_CONF, workers) == 4);
static_assert(offsetof(OBS_LINKER_CONF, linkTimeout) == 8);

std::string ObsLinkerConfPath();
// Takes both values of the file when it is 12 bytes led by the version word; otherwise conf keeps
// what it holds.
void LoadObsLinkerConf(OBS_LINKER_CONF& conf);
// Replaces the file; false when it could not be written.
bool SaveObsLinkerConf(const OBS_LINKER_CONF& conf);
