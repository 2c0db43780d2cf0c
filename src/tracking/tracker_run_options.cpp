// The defaults of the tracker run options.
#include "tracking/tracker_run_options.h"

// Resets the options by plain assignment, since the struct has no member initializers and its
// numbers are indeterminate until this runs. pathObservationsFile alone is left untouched, so a
// new field needs its own line here.
void InitTrackerRunOptions(TrackerRunOptions& options) {
  options.sensitivityLevel = 50;
  options.sensitivityMode = 0;
  options.matchTypeFast = 0;
  options.matchDistance = 1.5;
  options.matchSpeed = 1.0;
  options.matchPA = 30.0;
  options.minImageShift = 0.5;
  options.autoTimeoutMinutes = 0;
  options.minMovement = 5.0;
  options.maxObjStreak = 4.0;
  options.forceGranularity = false;
  options.granularityPct = 80;
  options.enableClusterOperation = false;
  options.enableMultithreading = false;
  options.numThreads = 1;
  options.limitSpeed = false;
  // Both ranges get values although their limit flags start off, so turning limitSpeed on alone
  // gives 0.3 to 0.8.
  options.speedStart = 0.3;
  options.speedStop = 0.8;
  options.limitPA = false;
  options.paStart = 200;
  options.paStop = 300;
  options.cropSearch = true;
  options.cropAmount = 30;
  options.createSnapshots = true;
  options.minTrackConfidence = 2;
  options.numTracksToVerify = 10;
  options.contrastLevel = 50;
  options.intensityLevel = 50;
  options.syntheticRun = true;
  options.pluginWaiting = false;
  options.pluginStepFailed = false;
}
