// FAST_SEARCH_PARAMS: the parameters and work buffers of one Z.A.Z.O. run, read by object
// detection and by track linking. Lives on the run's thread for the duration of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tracking/fast_object.h"

// The objects of one image, in detection order. Objects taken out of a list stay allocated in
// the run's store, so tracks may keep pointing at them until linking ends.
using FastObjectList = std::vector<FAST_OBJECT*>;

struct FAST_SEARCH_PARAMS {
  std::vector<std::unique_ptr<FAST_OBJECT>> objectStore;  // owns every object of the run
  std::vector<FastObjectList> objectLists;                // index = image index
  double joinDistance = 16.0;
  double backgroundMedian = -1.0;
  double acrossTolerance = 25.0;
  double alongTrailFactor = 2.0;
  double alongTrailOffset = 0.0;
  double maxMergeSpeedDiff = 100.0;
  double maxExtendSpeedDiff = 50.0;
  double maxStrengthDiff = 300.0;
  double maxDirectionDiff = 2.0;
  double maxExtendPADiff = 16.0;
  double maxSpeed = 999999.0;
  double minStreakMean = 4.0;
  double trailSpeed = 0.0;
  double strictMinEccentricity = 0.2;
  double strictMinLength = 8.0;
  double strictMinSNR = 5.0;
  double trailPixels = 8.0;
  double lengthLimit = 30.0;
  double signatureLimit = 85.0;
  double initialSigma = 1.0;
  double maxDensity = 10.0;
  double minEccentricity = 0.4;
  double minSNR = 5.0;
  double minLength = 8.0;
  double exposure = 0.0;
  double pixelScale = 0.0;
  double speedStart = 0.0;
  double speedStop = 0.0;
  double paStart = 0.0;
  double paStop = 0.0;
  std::vector<uint8_t> visited;  // width x height visit marks of the flood fill
  uint8_t stopAfterStrictPair = 1;
  uint8_t nextImageOnly = 1;
  uint8_t strictAllowed = 1;
  uint8_t limitSpeed = 0;
  uint8_t limitPA = 0;
  int32_t maxStrictGap = 6;
  int32_t smallObjectPixels = 300;
  int32_t strictObjectCount = 15;
  int32_t preset = 0;
  int32_t maxTracks = 200;
  int32_t maxImageGap = 50;
  int32_t minPixelCount = 45;
  int32_t width = 0;
  int32_t height = 0;
  int32_t currentImage = 0;

  // Takes ownership of a new zero-filled object and returns it.
  FAST_OBJECT* NewObject();
};

constexpr int32_t kFastPresetStandard = 0;
constexpr int32_t kFastPresetMaximum = 1;

// Sets the preset and the values that the maximum preset changes (standard values otherwise).
void ApplyFastSearchPreset(FAST_SEARCH_PARAMS& params, int32_t preset);

// trailSpeed := arcsec/min at which an object moves trailPixels pixels during one exposure;
// 0 when the exposure is not positive.
void ComputeFastTrailSpeed(FAST_SEARCH_PARAMS& params);
