// Track filters: named lists of include/exclude ranges over a track's speed, position angle,
// position and confidence, the rule that hides a track, and their settings file
// "track_filter_conf.dat" in the application-data folder (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

struct IMG_TRACK;

constexpr const char* kTrackFilterFileName = "track_filter_conf.dat";
constexpr uint32_t kTrackFilterVersion = 0x1FFFF;
constexpr size_t kTrackFilterLabelBytes = 256;  // 255 characters and the terminator

enum TrackFilterType : int32_t { kTrackFilterExclude = 0, kTrackFilterInclude = 1 };
enum TrackFilterAttribute : int32_t {
  kTrackFilterSpeed = 0,
  kTrackFilterPA = 1,
  kTrackFilterX = 2,
  kTrackFilterY = 3,
  kTrackFilterConfidence = 4,
};
// Confidence levels of a criterion: 0 None, 1 Low, 2 Medium, 3 High.

struct TRACK_FILTER_CRITERION {
  int32_t type;       // TrackFilterType
  int32_t attribute;  // TrackFilterAttribute
  double min, max;    // Speed, PA, X, Y
  int32_t confidenceMin, confidenceMax;
  int32_t number;     // row number in the criteria table
  uint8_t selected;   // marked for removal
  uint8_t padding[3];
};
static_assert(std::is_trivially_copyable_v<TRACK_FILTER_CRITERION>);
static_assert(sizeof(TRACK_FILTER_CRITERION) == 40);
static_assert(offsetof(TRACK_FILTER_CRITERION, attribute) == 4);
static_assert(offsetof(TRACK_FILTER_CRITERION, min) == 8);
static_assert(offsetof(TRACK_FILTER_CRITERION, max) == 16);
static_assert(offsetof(TRACK_FILTER_CRITERION, confidenceMin) == 24);
static_assert(offsetof(TRACK_FILTER_CRITERION, confidenceMax) == 28);
static_assert(offsetof(TRACK_FILTER_CRITERION, number) == 32);
static_assert(offsetof(TRACK_FILTER_CRITERION, selected) == 36);

struct TRACK_FILTER {
  std::vector<TRACK_FILTER_CRITERION> criteria;  // in the order added
  std::string label;                              // at most 255 characters
  int64_t created = 0;                            // UNIX seconds
  int32_t number = 0;                             // row number in the filter table
  uint8_t selected = 0;
};

// Everything the settings file holds. Defaults: all-zero edit criterion, no filters, none
// current, inactive.
struct TRACK_FILTER_SETTINGS {
  TRACK_FILTER_CRITERION edit{};
  int32_t current = -1;
  uint8_t active = 0;
  std::vector<TRACK_FILTER> filters;
};

// Speed, PA, X and Y take numeric bounds; Confidence takes levels.
bool IsNumericTrackFilterAttribute(int32_t attribute);

// The filter at a 0-based position, null outside the list.
const TRACK_FILTER* FindTrackFilter(const std::vector<TRACK_FILTER>& filters, int position);
TRACK_FILTER* FindTrackFilter(std::vector<TRACK_FILTER>& filters, int position);

// True when `filter` hides `track`: inside an Exclude criterion's range or outside an Include
// criterion's range. Speed and PA are the track's reviewed speed and pa fields.
bool TrackFilterHides(const TRACK_FILTER& filter, const IMG_TRACK& track);

// The file's bytes after the version word, and back. Parsing is all or nothing: counts are
// bounded by the bytes left, and a short or inconsistent body leaves `settings` untouched.
std::vector<uint8_t> TrackFilterFileBody(const TRACK_FILTER_SETTINGS& settings);
bool ParseTrackFilterFileBody(std::span<const uint8_t> body, TRACK_FILTER_SETTINGS& settings);

// Reads the file into `settings` after resetting it to the defaults; false when the file is
// missing, has another version word or cannot be parsed (the defaults stay).
bool LoadTrackFilterSettings(TRACK_FILTER_SETTINGS& settings);
// Writes the whole file through a temporary file; false when it cannot be written.
bool SaveTrackFilterSettings(const TRACK_FILTER_SETTINGS& settings);
