// Settings of the comparison-star finder: the limits of its filter, each with its own switch, the
// radius round the viewer's markers and the filter's master switch. Stored after the version word
// in "settings_comp_star_finder.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kCompStarFinderSettingsVersion = 0x20003;
constexpr const char* kCompStarFinderSettingsFile = "settings_comp_star_finder.dat";

struct SETTINGS_COMP_STAR_FINDER {
  double magMin = 9.0;
  double magMax = 20.0;
  uint8_t useMagMin = 1;
  uint8_t useMagMax = 1;
  uint8_t reserved0[2] = {};
  int32_t aduMin = 0;
  int32_t aduMax = 65535;
  uint8_t useAduMin = 0;
  uint8_t useAduMax = 0;
  uint8_t reserved1[2] = {};
  double bvMin = 0.5;
  double bvMax = 0.9;
  uint8_t useBvMin = 1;
  uint8_t useBvMax = 1;
  uint8_t reserved2[6] = {};
  double vrMin = 0;
  double vrMax = 0;
  uint8_t useVrMin = 0;
  uint8_t useVrMax = 0;
  uint8_t reserved3[6] = {};
  double visMin = 100;
  double visMax = 100;
  uint8_t useVisMin = 1;
  uint8_t useVisMax = 1;
  uint8_t reserved4[6] = {};
  double snrMin = 10;
  double snrMax = 300;
  uint8_t useSnrMin = 1;
  uint8_t useSnrMax = 0;
  uint8_t reserved5[6] = {};
  double radius = 15.0;  // arcminutes
  uint8_t useRadius = 0;
  uint8_t applyFilter = 1;
  uint8_t reserved6[6] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COMP_STAR_FINDER>);
static_assert(sizeof(SETTINGS_COMP_STAR_FINDER) == 144);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useMagMin) == 16);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, aduMin) == 20);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useAduMin) == 28);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, bvMin) == 32);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useBvMin) == 48);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, vrMin) == 56);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useVrMin) == 72);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, visMin) == 80);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useVisMin) == 96);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, snrMin) == 104);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useSnrMin) == 120);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, radius) == 128);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, useRadius) == 136);
static_assert(offsetof(SETTINGS_COMP_STAR_FINDER, applyFilter) == 137);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadCompStarFinderSettings(SETTINGS_COMP_STAR_FINDER* settings);
// Writes the record; a file that cannot be written is skipped.
bool WriteCompStarFinderSettings(const SETTINGS_COMP_STAR_FINDER& settings);
// Holds each limit to the range the refresh action allows.
void ClampCompStarFinderSettings(SETTINGS_COMP_STAR_FINDER* settings);
