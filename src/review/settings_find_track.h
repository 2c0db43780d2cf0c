// The two find-track records: the last image number with a sky position
// ("settings_find_track_radec.dat") and with a pixel position ("settings_find_track_xy.dat"), each
// the version word 0x1FFFF followed by the record, in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsFindTrackRADECFileName = "settings_find_track_radec.dat";
constexpr const char* kSettingsFindTrackXYFileName = "settings_find_track_xy.dat";
constexpr uint32_t kSettingsFindTrackVersion = 0x1FFFF;

struct SETTINGS_FIND_TRACK_RADEC {
  int32_t image;  // 1-based
  uint8_t padding[4];
  double ra, dec;  // decimal degrees
  double raHours, raMinutes, raSeconds;
  double decDegrees;  // the sign lives in decNegative; the controls show the absolute value
  double decMinutes, decSeconds;
  uint8_t decNegative;  // 1: south
  uint8_t reserved[63];
};
static_assert(sizeof(SETTINGS_FIND_TRACK_RADEC) == 136);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, image) == 0);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, ra) == 8);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, dec) == 16);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, raHours) == 24);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, raMinutes) == 32);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, raSeconds) == 40);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, decDegrees) == 48);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, decMinutes) == 56);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, decSeconds) == 64);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, decNegative) == 72);
static_assert(offsetof(SETTINGS_FIND_TRACK_RADEC, reserved) == 73);

struct SETTINGS_FIND_TRACK_XY {
  int32_t image;  // 1-based
  int32_t x, y;   // pixels
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_FIND_TRACK_XY) == 72);
static_assert(offsetof(SETTINGS_FIND_TRACK_XY, image) == 0);
static_assert(offsetof(SETTINGS_FIND_TRACK_XY, x) == 4);
static_assert(offsetof(SETTINGS_FIND_TRACK_XY, y) == 8);
static_assert(offsetof(SETTINGS_FIND_TRACK_XY, reserved) == 12);

// Image 1, everything else zero.
void InitSettingsFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC& settings);
void InitSettingsFindTrackXY(SETTINGS_FIND_TRACK_XY& settings);
// The record from its file when the version word matches (true), else left as it is.
bool LoadSettingsFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC& settings);
bool LoadSettingsFindTrackXY(SETTINGS_FIND_TRACK_XY& settings);
bool SaveSettingsFindTrackRADEC(const SETTINGS_FIND_TRACK_RADEC& settings);
bool SaveSettingsFindTrackXY(const SETTINGS_FIND_TRACK_XY& settings);
