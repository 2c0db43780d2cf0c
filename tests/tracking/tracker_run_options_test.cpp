// The defaults of the tracker run options and what a reset keeps.
#include "tracking/tracker_run_options.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills the run options with values that differ from their defaults, resets them with one call and
// compares each field with its expected default. The fields are grouped by type into three tables
// of key, value and expected value, and one loop per table does the comparing. The tables copy the
// values when they are built, so they have to come after the reset. The observations path is the
// exception: it must come through the reset unchanged.
TEST(TrackerRunOptions, InitGivesTheDefaultsAndKeepsThePath) {
  TrackerRunOptions options;
  // A previous plug-in search changed everything.
  options.sensitivityLevel = 7;
  // The values set from here on must differ from the defaults checked below, or a field that the
  // reset forgot would pass unnoticed. A new option needs such a value here and a row in a table.
  options.sensitivityMode = 2;
  options.matchTypeFast = 3;
  options.matchDistance = options.matchSpeed = options.matchPA = 9;
  // One chained value serves all these fields because 9 is none of their defaults, which are 0.5,
  // 0, 5.0 and 4.0.
  options.minImageShift = options.autoTimeoutMinutes = options.minMovement = options.maxObjStreak = 9;
  options.forceGranularity = options.enableClusterOperation = options.enableMultithreading = true;
  options.granularityPct = options.numThreads = options.cropAmount = 9;
  options.limitSpeed = options.limitPA = true;
  options.speedStart = options.speedStop = options.paStart = options.paStop = 9;
  // These three are set to false because their default is true, the reverse of the flags above and
  // below.
  options.cropSearch = options.createSnapshots = options.syntheticRun = false;
  options.minTrackConfidence = options.numTracksToVerify = options.contrastLevel = options.intensityLevel = 9;
  options.pluginWaiting = true;
  options.pathObservationsFile = "/data/obs.txt";
  InitTrackerRunOptions(options);

  struct IntCase {
    const char* key;
    int32_t value;
    int32_t expected;
  };
  const IntCase ints[] = {
      {"Sensitivity_Level", options.sensitivityLevel, 50}, {"Sensitivity_Mode", options.sensitivityMode, 0},
      {"Match_Type_FAST", options.matchTypeFast, 0},        {"Granularity_Pct", options.granularityPct, 80},
      {"NumThreads", options.numThreads, 1},                {"Crop_Amount", options.cropAmount, 30},
      {"Min_Track_Confidence", options.minTrackConfidence, 2},
      {"Num_Tracks_To_Verify", options.numTracksToVerify, 10},
      {"Contrast_Level", options.contrastLevel, 50},        {"Intensity_Level", options.intensityLevel, 50},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each wrong
  // default, and the key tells which row it was.
  for (const IntCase& c : ints) EXPECT_EQ(c.value, c.expected) << c.key;
  struct DoubleCase {
    const char* key;
    double value;
    double expected;
  };
  const DoubleCase doubles[] = {
      {"Match_Asteroid_Distance", options.matchDistance, 1.5}, {"Match_Asteroid_Speed", options.matchSpeed, 1.0},
      {"Match_Asteroid_PA", options.matchPA, 30.0},          {"MinImageShiftInPixels", options.minImageShift, 0.5},
      {"AutoTimeoutInMinutes", options.autoTimeoutMinutes, 0}, {"MinMovementInPixels", options.minMovement, 5.0},
      {"MaxObjStreak", options.maxObjStreak, 4.0},           {"Speed_Start", options.speedStart, 0.3},
      {"Speed_Stop", options.speedStop, 0.8},                {"PA_Start", options.paStart, 200},
      {"PA_Stop", options.paStop, 300},
  };
  // The comparison is exact, with no tolerance. That holds for defaults assigned as plain
  // constants; a default that came out of rounded arithmetic, say 0.1 + 0.2 for 0.3, would fail
  // here.
  for (const DoubleCase& c : doubles) EXPECT_EQ(c.value, c.expected) << c.key;
  struct BoolCase {
    const char* key;
    bool value;
    bool expected;
  };
  const BoolCase bools[] = {
      {"Force_Granularity", options.forceGranularity, false},
      {"Enable_ClusterOperation", options.enableClusterOperation, false},
      {"Enable_Multithreading", options.enableMultithreading, false},
      {"Limit_Speed", options.limitSpeed, false},
      {"Limit_PA", options.limitPA, false},
      {"Crop_Sch", options.cropSearch, true},
      {"Create_Snapshots", options.createSnapshots, true},
      {"synthetic run", options.syntheticRun, true},
      {"plug-in waiting", options.pluginWaiting, false},
  };
  for (const BoolCase& c : bools) EXPECT_EQ(c.value, c.expected) << c.key;
  // This is the same text that was assigned before the reset, so clearing the path or replacing it
  // fails.
  EXPECT_EQ(options.pathObservationsFile, "/data/obs.txt");
}

}  // namespace
