// The pure rules of the controller's processing runs.
#include "core/run_types.h"

#include <algorithm>

bool IsTrackerRunType(int runType) {
  return runType == RUN_SYNTHETIC_TRACKER || runType == RUN_LOAD_TRACKS || runType == RUN_EVAL_THRESHOLDS ||
         runType == RUN_FAST_TRACKER;
}

int LoaderCount(int fileCount) { return std::clamp(fileCount, 1, kMaxImageLoaders); }

bool IsRunTimeLimitReached(int64_t now, int64_t runStart, double pausedSeconds, bool paused,
                           double limitMinutes) {
  if (runStart == 0 || paused || limitMinutes == 0) return false;
  const double minutes = static_cast<double>(now - runStart) / 60.0 - pausedSeconds / 60.0;
  return minutes > limitMinutes;
}
