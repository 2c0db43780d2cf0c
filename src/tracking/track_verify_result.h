// The measurements and grade of one verified track, and what a grading thread hands the engine.
#pragma once

#include <cstdint>

// Track confidence as stored in IMG_TRACK.
constexpr int32_t kConfidenceNotGraded = 0;
constexpr int32_t kConfidenceNone = 1;
constexpr int32_t kConfidenceLow = 2;
constexpr int32_t kConfidenceMed = 3;
constexpr int32_t kConfidenceHigh = 4;

// Rule sets of the grading.
constexpr int32_t kConfidenceModelStandard = 0;
constexpr int32_t kConfidenceModelStrict = 1;
constexpr int32_t kConfidenceModelLenient = 2;

// Values measured on the three thirds are sorted ascending into Min, Mid and Max.
struct TRACK_VERIFY_RESULT {
  int32_t confidence;
  int32_t trackIndex;  // set by the caller in copies it keeps
  double snrWhole;
  double snrHalfMin, snrHalfMax;
  double snrHalfRatio;  // 99 when snrHalfMin <= 0.1
  double snrThirdMin, snrThirdMid, snrThirdMax;
  double peakRatioMin, peakRatioMid, peakRatioMax;
  double snrMin;
  double peakLevel;                  // track peak / 900
  double fwhmMin, fwhmMid, fwhmMax;  // arcseconds
  double motionDeviation;            // pixels, 99 when not measurable
  double motionDistance;             // pixels between the first and last third
  double motionTimeSpan;             // seconds between the first and last third
  double measuredSpeed;              // arcseconds per minute
  double thirdX[3], thirdY[3];       // chosen centroids of the thirds, reference-image pixels
  double dominanceMin, dominanceMid, dominanceMax;
  double clutterMin, clutterMid, clutterMax;
};

// What the engine reads of a grading thread's record: the mid-times (UTC seconds) of the two
// halves and three thirds of the set, each the mean of the mid-exposure times of the part's first
// and last image, and the rule set.
struct CONFIDENCE_JOB {
  double halfTimes[2];
  double thirdTimes[3];
  int32_t model;
};
