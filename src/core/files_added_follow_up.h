// The follow-up codes of MSG_FILES_ADDED (its wParam): what the receiver does once the files are in
// the image list. The numbers travel in messages, so each keeps its value.
#pragma once

enum class FilesAddedFollowUp : int {
  kLoadTracks = 2,       // run type 10: the track file with its images
  kClusterTracker = 3,   // the synthetic tracker of a cluster job
  kAlign = 4,
  kAutoRun = 5,          // the auto-run's images, posted to the auto-run window
  kMedianCombine = 6,
  kDebayer = 7,
  kCalibrate = 8,
  kResize = 9,
  kMerge = 10,
  kExtractSources = 12,
  kDrizzle = 13,
  kCloseAlignWindow = 15,
  kCloseAlignWindowAlt = 17,  // as kCloseAlignWindow
  kPluginScript = 20,
  kMedianCombineAlt = 21,     // as kMedianCombine
};
