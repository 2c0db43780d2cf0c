// The tracker's general settings files in the application-data folder: the maximum track count
// ("settings_tracker_conf.dat"), SETTINGS_TRACKER ("settings_tracker2_conf.dat": automatic steps
// after a run, confidence grading, minimum movement, time-out) and SETTINGS_TRACKER3
// ("settings_tracker3_conf.dat": the paths of an outside classifier). None is kept per
// observatory profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

constexpr const char* kMaxTracksFileName = "settings_tracker_conf.dat";
constexpr const char* kSettingsTrackerFileName = "settings_tracker2_conf.dat";
constexpr const char* kSettingsTracker3FileName = "settings_tracker3_conf.dat";

constexpr uint32_t kMaxTracksVersion = 0x1FFFF;
constexpr uint32_t kSettingsTrackerVersion = 0x20007;
constexpr uint32_t kSettingsTracker3Version = 0x1FFFF;
constexpr int32_t kDefaultMaxTracks = 1000;

struct SETTINGS_TRACKER {
  uint8_t autoKnownObjects;       // after a run the navigator looks up known objects
  uint8_t autoComputeConfidence;  // after a run the navigator grades the tracks
  uint8_t autoSave;               // after a run the navigator saves a track file
  uint8_t reserved3;
  int32_t reserved4;              // 1
  double reserved8[4];            // 1.0 each
  double highPct;                 // confidence thresholds, percent
  double mediumPct;
  double lowPct;
  double minMovement;             // pixels, copied into the run configuration
  uint8_t allowFewImages;         // 1: tracker runs need 4 images instead of 11
  uint8_t reserved73[3];
  int32_t confidenceModel;        // 0 standard, 1 strict, 2 lenient
  int32_t gradingThreads;         // 0 automatic
  int32_t svmMode;                // 1: keep graded results and require the classifier paths
  int32_t autoTimeout;            // minutes, copied into the run configuration; not negative
  uint8_t reserved92[4];
};
static_assert(sizeof(SETTINGS_TRACKER) == 96);
static_assert(offsetof(SETTINGS_TRACKER, autoKnownObjects) == 0);
static_assert(offsetof(SETTINGS_TRACKER, autoComputeConfidence) == 1);
static_assert(offsetof(SETTINGS_TRACKER, autoSave) == 2);
static_assert(offsetof(SETTINGS_TRACKER, reserved4) == 4);
static_assert(offsetof(SETTINGS_TRACKER, reserved8) == 8);
static_assert(offsetof(SETTINGS_TRACKER, highPct) == 40);
static_assert(offsetof(SETTINGS_TRACKER, mediumPct) == 48);
static_assert(offsetof(SETTINGS_TRACKER, lowPct) == 56);
static_assert(offsetof(SETTINGS_TRACKER, minMovement) == 64);
static_assert(offsetof(SETTINGS_TRACKER, allowFewImages) == 72);
static_assert(offsetof(SETTINGS_TRACKER, confidenceModel) == 76);
static_assert(offsetof(SETTINGS_TRACKER, gradingThreads) == 80);
static_assert(offsetof(SETTINGS_TRACKER, svmMode) == 84);
static_assert(offsetof(SETTINGS_TRACKER, autoTimeout) == 88);
static_assert(offsetof(SETTINGS_TRACKER, reserved92) == 92);

constexpr size_t kSvmPathSize = 4096;

struct SETTINGS_TRACKER3 {
  char svmPredictPath[kSvmPathSize];    // the svm-predict program
  char primaryModelPath[kSvmPathSize];  // the primary custom model
  uint8_t reserved8192[12324];          // read and written back unchanged
  uint8_t useSecondaryModel;
  uint8_t reserved20517[19];

  // Fixed text read from a file always ends in a NUL.
  void TerminateTexts() {
    svmPredictPath[kSvmPathSize - 1] = '\0';
    primaryModelPath[kSvmPathSize - 1] = '\0';
  }
};
static_assert(sizeof(SETTINGS_TRACKER3) == 20536);
static_assert(offsetof(SETTINGS_TRACKER3, primaryModelPath) == 4096);
static_assert(offsetof(SETTINGS_TRACKER3, reserved8192) == 8192);
static_assert(offsetof(SETTINGS_TRACKER3, useSecondaryModel) == 20516);

// All bytes zero, then the defaults: auto-save on, the reserved 1 and 1.0 values, confidence
// thresholds 90, 50 and 25 percent, minimum movement 5 pixels.
void ResetSettingsTracker(SETTINGS_TRACKER& settings);
// The defaults, then "settings_tracker2_conf.dat" when its version word is 0x20003, 0x20004,
// 0x20005 or 0x20007 and it holds the 96 bytes. Files of 0x20003 get the default thresholds and
// minimum movement back; files of 0x20004 and 0x20005 the default minimum movement. False (the
// defaults kept) for a missing, short or other file.
bool LoadSettingsTracker(SETTINGS_TRACKER& settings);
bool SaveSettingsTracker(const SETTINGS_TRACKER& settings);

// The count from "settings_tracker_conf.dat" when its version word is 0x1FFFF; otherwise `count`
// keeps its value. False when nothing was read.
bool LoadMaxTracks(int32_t& count);
bool SaveMaxTracks(int32_t count);

// Answers whether the override file of an unattended run gives `key`, and if so its value.
using OverrideBoolLookup = std::function<bool(const std::string& key, bool& value)>;

// Zeroes the record, reads "settings_tracker3_conf.dat" when its version word is 0x1FFFF (the
// paths NUL-terminated), then applies the override "SVM_USE_PRIMARY_MODEL" when the lookup gives
// it: useSecondaryModel := 0 for TRUE, else 1. The result tells whether the file was read.
bool LoadSettingsTracker3(SETTINGS_TRACKER3& settings, const OverrideBoolLookup& overrideBool = {});
bool SaveSettingsTracker3(const SETTINGS_TRACKER3& settings);
