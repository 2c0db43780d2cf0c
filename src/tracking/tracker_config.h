// TRACKER_CONFIG: the configuration of one synthetic-tracker run (motion grid, speed and
// position-angle limits, search crop, threads, time limit, minimum movement). Track files store
// it byte for byte and worker nodes receive it whole, so its 168-byte layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Every byte is a named member, so a value-initialised record ({}) has zero padding and reserved
// bytes, as stored files expect.
struct TRACKER_CONFIG {
  int32_t skipConfig;        // the controller's skip-configuration flag at run time (0: configured)
  uint8_t forceGranularity;
  uint8_t padding5[3];
  int32_t granularityPct;    // 0..100; 67 unless forced
  uint8_t padding12[4];
  double rateStart;          // fastest motion, seconds per pixel
  double rateStop;           // not used by the search
  double minImageShift;      // pixels: the step of the motion grid
  uint8_t limitSpeed;
  uint8_t padding41[7];
  double speedStart;         // arcseconds per minute
  double speedStop;
  uint8_t limitPositionAngle;
  uint8_t padding65[7];
  double positionAngleStart;  // degrees
  double positionAngleStop;
  uint8_t cropSearch;
  uint8_t padding89[3];
  int32_t cropPixels;
  uint8_t reserved96[8];
  double timeLimitMinutes;   // 0 = none
  uint8_t multithreading;
  uint8_t padding113[3];
  int32_t threadCount;
  double minMovement;        // pixels over the whole set; slower motion vectors are not searched
  uint8_t reserved128[40];
};
static_assert(sizeof(TRACKER_CONFIG) == 168);
static_assert(offsetof(TRACKER_CONFIG, skipConfig) == 0);
static_assert(offsetof(TRACKER_CONFIG, forceGranularity) == 4);
static_assert(offsetof(TRACKER_CONFIG, granularityPct) == 8);
static_assert(offsetof(TRACKER_CONFIG, rateStart) == 16);
static_assert(offsetof(TRACKER_CONFIG, rateStop) == 24);
static_assert(offsetof(TRACKER_CONFIG, minImageShift) == 32);
static_assert(offsetof(TRACKER_CONFIG, limitSpeed) == 40);
static_assert(offsetof(TRACKER_CONFIG, speedStart) == 48);
static_assert(offsetof(TRACKER_CONFIG, speedStop) == 56);
static_assert(offsetof(TRACKER_CONFIG, limitPositionAngle) == 64);
static_assert(offsetof(TRACKER_CONFIG, positionAngleStart) == 72);
static_assert(offsetof(TRACKER_CONFIG, positionAngleStop) == 80);
static_assert(offsetof(TRACKER_CONFIG, cropSearch) == 88);
static_assert(offsetof(TRACKER_CONFIG, cropPixels) == 92);
static_assert(offsetof(TRACKER_CONFIG, reserved96) == 96);
static_assert(offsetof(TRACKER_CONFIG, timeLimitMinutes) == 104);
static_assert(offsetof(TRACKER_CONFIG, multithreading) == 112);
static_assert(offsetof(TRACKER_CONFIG, threadCount) == 116);
static_assert(offsetof(TRACKER_CONFIG, minMovement) == 120);
static_assert(offsetof(TRACKER_CONFIG, reserved128) == 128);

// The fixed part of an interactive or plug-in run's configuration: the skip flag as given,
// granularity 67 (not forced), no speed or position-angle limit, crop on with 30 pixels, one
// thread without multithreading, and the given time limit and minimum movement. The motion grid
// (rate start, rate stop, minimum image shift) is left alone: the adaptive configuration fills it,
// or it stays from the previous run when the configuration is skipped.
void PrepareTrackerConfigForRun(TRACKER_CONFIG& config, int32_t skipConfig, double timeLimitMinutes,
                                double minMovement);
