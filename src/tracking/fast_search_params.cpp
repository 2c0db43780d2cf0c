// Presets and derived values of the Z.A.Z.O. run parameters.
#include "tracking/fast_search_params.h"

// Creates the run's objects and fills in the parameters that depend on the preset or the exposure.
FAST_OBJECT* FAST_SEARCH_PARAMS::NewObject() {
  objectStore.push_back(std::make_unique<FAST_OBJECT>());
  return objectStore.back().get();
}

void ApplyFastSearchPreset(FAST_SEARCH_PARAMS& params, int32_t preset) {
  // Any preset value other than the maximum gets the standard numbers.
  const bool maximum = preset == kFastPresetMaximum;
  params.preset = preset;
  params.minStreakMean = maximum ? 3.0 : 4.0;
  params.strictMinSNR = maximum ? 1.0 : 5.0;
  params.minEccentricity = maximum ? 0.0 : 0.4;
  params.minSNR = maximum ? 1.0 : 5.0;
  params.minLength = maximum ? 4.0 : 8.0;
  params.strictAllowed = maximum ? 0 : 1;
  params.minPixelCount = maximum ? 10 : 45;
}

void ComputeFastTrailSpeed(FAST_SEARCH_PARAMS& params) {
  // With 8 trail pixels, exposure 60 and scale 1.5, this gives 8 / 60 * 1.5 * 60 = 12.
  params.trailSpeed =
      params.exposure > 0.0 ? params.trailPixels / params.exposure * params.pixelScale * 60.0 : 0.0;
}
