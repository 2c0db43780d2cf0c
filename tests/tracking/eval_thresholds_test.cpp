// The threshold-evaluation engine's run state: job-slot timing, the track limit and aborts.
#include "tracking/eval_thresholds.h"

#include <gtest/gtest.h>

namespace {

// The count of 3 slots is there before ResetSlots has been called.
TEST(EvalThresholds, NewEngineIsIdle) {
  const EvalThresholds eval;
  EXPECT_FALSE(eval.IsRunning());
  EXPECT_FALSE(eval.IsLoopBusy());
  EXPECT_FALSE(eval.IsAbortRequested());
  EXPECT_EQ(eval.GetSlotCount(), 3);
  EXPECT_EQ(EvalThresholds::GetMaxTracks(), 1000);
}

TEST(EvalThresholds, SlotTimingOnlyDuringASweepAndInsideTheSlots) {
  EvalThresholds eval;
  double now = 100.0;
  // The clock reads now by reference, so assigning to now moves the engine's time. It counts
  // seconds, while elapsed times come back in milliseconds.
  eval.SetClock([&now] { return now; });
  eval.ResetSlots(2);

  // Outside a sweep nothing is recorded.
  eval.MarkSlotStart(0);
  now = 101.0;
  eval.MarkSlotEnd(0);
  // Had the idle engine recorded the marks, this would be 1000.
  EXPECT_EQ(eval.GetSlotElapsedMs(0), 0.0);

  eval.SetRunning(true);
  now = 200.0;
  eval.MarkSlotStart(0);
  eval.MarkSlotStart(1);
  now = 200.25;
  eval.MarkSlotEnd(0);
  now = 201.5;
  eval.MarkSlotEnd(1);
  for (int bad : {-1, 2}) {  // a slot index equal to the count is ignored
    eval.MarkSlotStart(bad);
    eval.MarkSlotEnd(bad);
    EXPECT_EQ(eval.GetSlotElapsedMs(bad), 0.0);
  }
  // Both slots started at 200.0 and are timed independently: 0.25 s is 250 ms and 1.5 s is 1500
  // ms.
  EXPECT_DOUBLE_EQ(eval.GetSlotElapsedMs(0), 250.0);
  EXPECT_DOUBLE_EQ(eval.GetSlotElapsedMs(1), 1500.0);

  eval.ResetSlots(4);  // the next loop starts with zeros
  EXPECT_EQ(eval.GetSlotCount(), 4);
  EXPECT_EQ(eval.GetSlotElapsedMs(1), 0.0);
}

TEST(EvalThresholds, NoTimingBeforeTheArraysExist) {
  EvalThresholds eval;
  // The sweep runs and index 0 is below the slot count, yet ResetSlots has not been called, so the
  // marks must be ignored.
  eval.SetRunning(true);
  eval.MarkSlotStart(0);
  eval.MarkSlotEnd(0);
  EXPECT_EQ(eval.GetSlotElapsedMs(0), 0.0);
}

TEST(EvalThresholds, TrackLimitDuringASweepOnly) {
  EvalThresholds eval;
  EXPECT_EQ(EffectiveMaxTracks(&eval, 250), 250);
  EXPECT_EQ(EffectiveMaxTracks(nullptr, 250), 250);
  eval.SetRunning(true);
  // The engine's limit replaces the caller's and is not a minimum of the two: 250 rises to 1000
  // and 5000 drops to 1000.
  EXPECT_EQ(EffectiveMaxTracks(&eval, 250), 1000);
  EXPECT_EQ(EffectiveMaxTracks(&eval, 5000), 1000);
}

TEST(EvalThresholds, AbortRequestStopsTheOwnersRun) {
  int runAborts = 0;
  EvalThresholds eval([&runAborts] { ++runAborts; });
  eval.RequestAbort(false);
  EXPECT_EQ(runAborts, 0);
  eval.RequestAbort(true);
  EXPECT_TRUE(eval.IsAbortRequested());
  EXPECT_EQ(runAborts, 1);
  // Built without a callback, so the request must not try to call one.
  EvalThresholds alone;
  alone.RequestAbort(true);
  EXPECT_TRUE(alone.IsAbortRequested());
}

}  // namespace
