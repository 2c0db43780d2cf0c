// SETTINGS_LINK_RESULTS: the link results window's q filter and links per object, kept in
// "settings_link_results.dat" of the application-data folder as the version word 0x1FFFF followed
// by the 80-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsLinkResultsFileName = "settings_link_results.dat";
constexpr uint32_t kSettingsLinkResultsVersion = 0x1FFFF;

#pragma pack(push, 1)
struct SETTINGS_LINK_RESULTS {
  uint8_t excludeQ;        // 1: list only links whose q is at least qFilter
  uint8_t reserved1[7];
  double qFilter;          // perihelion distance, au
  int32_t linksPerObject;  // links of rank 1 up to this value are listed (1 .. 5)
  uint8_t reserved2[60];
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_LINK_RESULTS) == 80);
static_assert(offsetof(SETTINGS_LINK_RESULTS, qFilter) == 8);
static_assert(offsetof(SETTINGS_LINK_RESULTS, linksPerObject) == 16);
static_assert(offsetof(SETTINGS_LINK_RESULTS, reserved2) == 20);

// Exclude off, q filter 1.3, two links per object.
void ResetSettingsLinkResults(SETTINGS_LINK_RESULTS& settings);
// The defaults, then the file's record when its version word is 0x1FFFF; links per object outside
// 1..5 become 2. True when read.
bool LoadSettingsLinkResults(SETTINGS_LINK_RESULTS& settings);
bool SaveSettingsLinkResults(const SETTINGS_LINK_RESULTS& settings);
