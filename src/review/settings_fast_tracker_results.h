// SETTINGS_FAST_TRACKER_RESULTS: the Z.A.Z.O. results window's animation and colour switches,
// kept in "settings_fast_tracker_results.dat" of the application-data folder as the version word
// 0x20005 followed by the 64-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsFastTrackerResultsFileName = "settings_fast_tracker_results.dat";
constexpr uint32_t kSettingsFastTrackerResultsVersion = 0x20005;

#pragma pack(push, 1)
struct SETTINGS_FAST_TRACKER_RESULTS {
  uint8_t doubleClickToAnimate;  // 1: a selection stops the animation, a double click starts it
  uint8_t enableAnimation;
  uint8_t animateAllHits;        // 0: the animation alternates between the first two hits
  uint8_t followObject;          // 1: the viewer centres on each shown hit
  int32_t animationInterval;     // milliseconds
  uint8_t reserved8[32];
  uint8_t colorizeConfidence;
  uint8_t reserved41[23];
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_FAST_TRACKER_RESULTS) == 64);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, enableAnimation) == 1);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, animateAllHits) == 2);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, followObject) == 3);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, animationInterval) == 4);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, reserved8) == 8);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, colorizeConfidence) == 40);
static_assert(offsetof(SETTINGS_FAST_TRACKER_RESULTS, reserved41) == 41);

// Double click to animate, animation and follow on, all hits and colours off, 500 ms.
void InitSettingsFastTrackerResults(SETTINGS_FAST_TRACKER_RESULTS& settings);
// The defaults, then the file's record when its version word is 0x20005; true when read.
bool LoadSettingsFastTrackerResults(SETTINGS_FAST_TRACKER_RESULTS& settings);
bool SaveSettingsFastTrackerResults(const SETTINGS_FAST_TRACKER_RESULTS& settings);
