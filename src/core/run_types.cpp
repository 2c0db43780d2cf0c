// The pure rules of the controller's processing runs.
#include "core/run_types.h"

#include <algorithm>

bool IsTrackerRunType(int runType) {
  return runType == RUN_SYNTHETIC_TRACKER || runType == RUN_LOAD_TRACKS || runType == RUN_EVAL_THRESHOLDS ||
         runType == RUN_FAST_TRACKER;
}

const char* RunTypeName(int runType) {
  switch (runType) {
    case RUN_MEDIAN_COMBINE: return "median combine";
    case RUN_SYNTHETIC_TRACKER: return "synthetic tracker";
    case RUN_LOAD_TRACKS: return "load tracks";
    case RUN_CALIBRATE_RESIZE: return "calibrate or resize";
    case RUN_ALIGN: return "align";
    case RUN_INJECT_TARGETS: return "inject test targets";
    case RUN_SHUFFLE: return "shuffle time stamps";
    case RUN_EVAL_THRESHOLDS: return "evaluate thresholds";
    case RUN_MERGE: return "merge by time";
    case RUN_DEBAYER: return "debayer";
    case RUN_EVAL_IMAGES: return "evaluate images";
    case RUN_EXTRACT_SOURCES: return "extract sources";
    case RUN_DRIZZLE: return "drizzle";
    case RUN_FAST_TRACKER: return "Z.A.Z.O. tracker";
    default: return "run type";
  }
}

int LoaderCount(int fileCount) { return std::clamp(fileCount, 1, kMaxImageLoaders); }

bool IsRunTimeLimitReached(int64_t now, int64_t runStart, double pausedSeconds, bool paused,
                           double limitMinutes) {
  if (runStart == 0 || paused || limitMinutes == 0) return false;
  const double minutes = static_cast<double>(now - runStart) / 60.0 - pausedSeconds / 60.0;
  return minutes > limitMinutes;
}
