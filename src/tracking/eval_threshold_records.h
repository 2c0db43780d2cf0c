// The records a threshold-evaluation sweep leaves for its results: EVAL_THRESHOLD_RUN, when the
// sweep ran and how many loops it completed, and EVAL_THRESHOLD_RESULT, one per completed loop.
// The result file stores both records unchanged, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

struct EVAL_THRESHOLD_RUN {
  int64_t StartTime;  // UNIX seconds
  int64_t EndTime;    // equal to StartTime while the sweep runs
  uint8_t HasInfo;    // 1 once a sweep has begun
  uint8_t reserved0[3];
  int32_t Iterations;  // loops completed
  uint8_t reserved[56];
};
static_assert(sizeof(EVAL_THRESHOLD_RUN) == 80);
static_assert(offsetof(EVAL_THRESHOLD_RUN, EndTime) == 8);
static_assert(offsetof(EVAL_THRESHOLD_RUN, HasInfo) == 16);
static_assert(offsetof(EVAL_THRESHOLD_RUN, Iterations) == 20);
static_assert(offsetof(EVAL_THRESHOLD_RUN, reserved) == 24);

struct EVAL_THRESHOLD_RESULT {
  double FWHM;  // pixels or arcseconds, as FWHM_Pixels says
  double SNR;
  double Mag;  // median magnitude of the targets, 0 when not measured
  uint8_t FWHM_Pixels;
  uint8_t Mag_Measured;
  uint8_t reserved0[2];
  int32_t Sensitivity;
  int32_t Granularity;
  uint8_t reserved1[4];
  double PctDetected;  // share of the targets with a track within 5 pixels, percent
  double TimeMs;       // the job slots' search times added up
  int32_t NumTracks;   // tracks of the reference image after the loop's run
  uint8_t reserved[36];
};
static_assert(sizeof(EVAL_THRESHOLD_RESULT) == 96);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, Mag) == 16);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, FWHM_Pixels) == 24);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, Mag_Measured) == 25);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, Sensitivity) == 28);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, Granularity) == 32);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, PctDetected) == 40);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, TimeMs) == 48);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, NumTracks) == 56);
static_assert(offsetof(EVAL_THRESHOLD_RESULT, reserved) == 60);
