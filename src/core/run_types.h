// The run types of the controller's processing runs, and the pure rules of a run: which types are
// tracker runs, how the image files are shared among the parallel loaders, and when a run's time
// limit is reached.
#pragma once

#include <cstdint>

enum RunType : int {
  RUN_NONE = 0,
  RUN_MEDIAN_COMBINE = 1,
  RUN_SYNTHETIC_TRACKER = 3,
  RUN_LOAD_TRACKS = 10,
  RUN_CALIBRATE_RESIZE = 11,
  RUN_ALIGN = 12,
  RUN_INJECT_TARGETS = 13,
  RUN_SHUFFLE = 14,
  RUN_EVAL_THRESHOLDS = 15,
  RUN_MERGE = 16,
  RUN_DEBAYER = 17,
  RUN_EVAL_IMAGES = 19,
  RUN_EXTRACT_SOURCES = 20,
  RUN_DRIZZLE = 21,
  RUN_FAST_TRACKER = 22,
};

// The run type of the images table's load: the images are loaded and nothing else happens.
constexpr int kRunTypeLoadOnly = -1;

// The calibration steps of run type 11.
constexpr int CALIBRATION_STEP_CALIBRATE = 1;
constexpr int CALIBRATION_STEP_RESIZE = 2;

// What StartRun returns when it refuses to start.
constexpr const char* kRunRefusedInsufficient = "Insufficient images.";
constexpr const char* kRunRefusedBusy = "Processing already in progress.";
constexpr const char* kRunRefusedByUser = "Cancelled to keep results not saved.";
constexpr const char* kRunRefusedOutputIsInput = "The output folder is the input folder.";
constexpr const char* kRunRefusedOutputNotEmptied = "The output folder holds files that Norvex did not write.";

// At most this many loaders read the files of a run at once.
constexpr int kMaxImageLoaders = 8;

// Types 3, 10, 15 and 22: they need a minimum number of images and end by showing tracks.
bool IsTrackerRunType(int runType);
// How many loaders a run of n files starts: n below 8, else 8; at least 1.
int LoaderCount(int fileCount);

// Whether a run's time limit has passed. All times in seconds; runStart 0 means no timed run, a
// limit of 0 minutes means none, and a paused run never reaches its limit. The time spent paused
// does not count.
bool IsRunTimeLimitReached(int64_t now, int64_t runStart, double pausedSeconds, bool paused,
                           double limitMinutes);
