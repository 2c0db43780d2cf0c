// The image statistics tool's settings: the largest number of stars to collect and whether the
// sample is fixed or random. Stored after the version word in "conf_img_stats.dat" in the
// application-data folder (one file for every observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kImgStatsSettingsVersion = 0x20001;
constexpr const char* kImgStatsSettingsFile = "conf_img_stats.dat";

constexpr int32_t kImgStatsFixedSample = 0;
constexpr int32_t kImgStatsRandomSample = 1;

struct SETTINGS_IMG_STATS {
  int32_t maxStars = 2000;
  int32_t selection = kImgStatsRandomSample;  // 0 "Fixed", 1 "Random"
};
static_assert(std::is_trivially_copyable_v<SETTINGS_IMG_STATS>);
static_assert(sizeof(SETTINGS_IMG_STATS) == 8);
static_assert(offsetof(SETTINGS_IMG_STATS, maxStars) == 0);
static_assert(offsetof(SETTINGS_IMG_STATS, selection) == 4);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadImgStatsSettings(SETTINGS_IMG_STATS* settings);
bool SaveImgStatsSettings(const SETTINGS_IMG_STATS& settings);
