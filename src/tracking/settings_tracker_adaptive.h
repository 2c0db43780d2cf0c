// SETTINGS_TRACKER_ADAPTIVE: the adaptive tracker configuration chosen last, stored in
// "tracker_conf_adaptive.dat" of the application-data folder (not per observatory profile). The
// file holds the values one after another without padding, so the record is packed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsTrackerAdaptiveFileName = "tracker_conf_adaptive.dat";
constexpr uint32_t kSettingsTrackerAdaptiveVersion = 0x20006;

#pragma pack(push, 1)
struct SETTINGS_TRACKER_ADAPTIVE {
  double rateStart;  // seconds per pixel of the fastest motion
  double rateStop;
  double step;  // minimum image shift, pixels
  uint8_t limitSpeed;
  uint8_t limitPA;
  uint8_t forceGranularity;
  int32_t granularity;  // percent
  double speedStart;    // arcseconds per minute
  double speedStop;
  double paStart;  // degrees
  double paStop;
  uint8_t crop;
  int32_t cropAmount;  // pixels
  uint8_t multithreading;
  int32_t threadCount;
  uint8_t reservedByte;
  double reservedValue;
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_TRACKER_ADAPTIVE) == 82);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, rateStop) == 8);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, step) == 16);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, limitSpeed) == 24);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, limitPA) == 25);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, forceGranularity) == 26);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, granularity) == 27);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, speedStart) == 31);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, speedStop) == 39);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, paStart) == 47);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, paStop) == 55);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, crop) == 63);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, cropAmount) == 64);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, multithreading) == 68);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, threadCount) == 69);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, reservedByte) == 73);
static_assert(offsetof(SETTINGS_TRACKER_ADAPTIVE, reservedValue) == 74);
