// The fixed fields of a tracker run's configuration.
#include "tracking/tracker_config.h"

namespace {

// Overwrites the limit flags, crop and thread fields of the caller's record in place, so no
// setting of an earlier run survives in them.
constexpr int32_t kDefaultGranularityPct = 67;
constexpr int32_t kDefaultCropPixels = 30;

}  // namespace

void PrepareTrackerConfigForRun(TRACKER_CONFIG& config, int32_t skipConfig, double timeLimitMinutes,
                                double minMovement) {
  config.skipConfig = skipConfig;
  config.forceGranularity = 0;
  config.granularityPct = kDefaultGranularityPct;
  // The speed and angle bounds keep their old values; only the flags are cleared.
  config.limitSpeed = 0;
  config.limitPositionAngle = 0;
  config.cropSearch = 1;
  config.cropPixels = kDefaultCropPixels;
  config.multithreading = 0;
  config.threadCount = 1;
  config.timeLimitMinutes = timeLimitMinutes;
  config.minMovement = minMovement;
}
