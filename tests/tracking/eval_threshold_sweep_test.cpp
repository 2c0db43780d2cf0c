// The threshold-evaluation sweep: the loop count against stepping the iterator through, the order
// of the loops and the narrowed search ranges.
#include "tracking/eval_threshold_sweep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Baseline for the cases below: FWHM 3 to 3, SNR 0.8 to 1.5 by 0.5, sensitivity 0 to 20 by 5,
// granularity 20 to 67 by 20. Each test changes just the fields it is about.
SETTINGS_EVAL_THRESHOLDS Defaults() {
  SETTINGS_EVAL_THRESHOLDS s;
  SetEvalThresholdsDefaults(s, 1.0, 50);
  return s;
}

// The SNR values the iterator takes with everything else at one value.
std::vector<double> SnrValues(double start, double stop, double step) {
  SETTINGS_EVAL_THRESHOLDS s = Defaults();
  s.snrStart = start;
  s.snrStop = stop;
  s.snrStep = step;
  // Sensitivity and granularity are held at one value, as FWHM is by default, so each advance
  // moves the SNR.
  s.sensitivityStop = s.sensitivityStart;
  s.granularityStop = s.granularityStart;
  std::vector<double> values;
  EvalThresholdIterator it = EvalSweepStart(s);
  do {
    // Recorded before advancing, because the iterator starts on a valid combination. The limit of
    // 100 values keeps a faulty iterator from looping for ever.
    values.push_back(it.snr);
  } while (AdvanceEvalIterator(it, s) && values.size() < 100);
  return values;
}

TEST(EvalThresholdSweep, LoopCounts) {
  const SETTINGS_EVAL_THRESHOLDS defaults = Defaults();
  SETTINGS_EVAL_THRESHOLDS equalStops = defaults;
  equalStops.fwhmStop = equalStops.fwhmStart;
  equalStops.snrStop = equalStops.snrStart;
  equalStops.sensitivityStop = equalStops.sensitivityStart;
  equalStops.granularityStop = equalStops.granularityStart;
  SETTINGS_EVAL_THRESHOLDS stopsBelowStarts = defaults;
  // Sensitivity 30 lies above its stop of 20 and granularity 90 above 67. Each still runs once at
  // its start, which leaves the two SNR values: 2 loops.
  stopsBelowStarts.sensitivityStart = 30;
  stopsBelowStarts.granularityStart = 90;
  SETTINGS_EVAL_THRESHOLDS zeroStep = defaults;
  // A step of 0 could not move towards the stop, so the whole sweep counts as 0 loops, not just
  // this one parameter.
  zeroStep.granularityStep = 0;
  SETTINGS_EVAL_THRESHOLDS zeroRealStep = defaults;
  zeroRealStep.snrStep = 0;
  const struct {
    const char* name;
    SETTINGS_EVAL_THRESHOLDS settings;
    int64_t loops;
  } cases[] = {
      {"defaults", defaults, 30},
      {"equal stops", equalStops, 1},
      {"stops below starts run the starts once", stopsBelowStarts, 2},
      {"granularity step 0", zeroStep, 0},
      {"SNR step 0", zeroRealStep, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountEvalLoops(c.settings), c.loops) << c.name;
    // The walk below has no limit of its own, so settings that cannot be stepped through must not
    // reach it.
    if (c.loops == 0) continue;
    // The count is what stepping the iterator through gives, ending at the start values.
    EvalThresholdIterator it = EvalSweepStart(c.settings);
    // Starts at 1 because the start values are themselves a loop; the final advance returns false
    // and adds nothing.
    int64_t stepped = 1;
    while (AdvanceEvalIterator(it, c.settings)) ++stepped;
    EXPECT_EQ(stepped, c.loops) << c.name;
    const EvalThresholdIterator start = EvalSweepStart(c.settings);
    // The advance that returns false has wrapped all four values round, so the iterator cannot be
    // used afterwards to read the last loop's settings.
    EXPECT_EQ(it.fwhm, start.fwhm) << c.name;
    EXPECT_EQ(it.snr, start.snr) << c.name;
    EXPECT_EQ(it.sensitivity, start.sensitivity) << c.name;
    EXPECT_EQ(it.granularity, start.granularity) << c.name;
  }
}

TEST(EvalThresholdSweep, SnrValuesIncludeAStopTheStepsHit) {
  // From 0.8 the next value after 1.3 would be 1.8, past the stop, and the stop itself is not
  // added as an extra value. From 0.5 the steps land on 1.5, which is kept.
  EXPECT_EQ(SnrValues(0.8, 1.5, 0.5), (std::vector<double>{0.8, 1.3}));
  EXPECT_EQ(SnrValues(0.5, 1.5, 0.5), (std::vector<double>{0.5, 1.0, 1.5}));
}

// Two values per parameter give 16 loops, so a loop's index reads like a binary number: 8 for the
// second FWHM, 4 for SNR, 2 for sensitivity, 1 for granularity. Index 15 has the second value of
// all four.
TEST(EvalThresholdSweep, GranularityIsInnermostThenSensitivitySnrWidth) {
  SETTINGS_EVAL_THRESHOLDS s = Defaults();
  s.fwhmStop = 3.5;
  s.snrStop = 1.3;
  s.sensitivityStop = 5;
  s.granularityStop = 40;
  std::vector<std::vector<double>> loops;
  EvalThresholdIterator it = EvalSweepStart(s);
  do {
    loops.push_back({it.fwhm, it.snr, static_cast<double>(it.sensitivity), static_cast<double>(it.granularity)});
  } while (AdvanceEvalIterator(it, s));
  ASSERT_EQ(loops.size(), 16u);
  EXPECT_EQ(loops[0], (std::vector<double>{3.0, 0.8, 0, 20}));
  EXPECT_EQ(loops[1], (std::vector<double>{3.0, 0.8, 0, 40}));
  EXPECT_EQ(loops[2], (std::vector<double>{3.0, 0.8, 5, 20}));
  EXPECT_EQ(loops[4], (std::vector<double>{3.0, 1.3, 0, 20}));
  EXPECT_EQ(loops[8], (std::vector<double>{3.5, 0.8, 0, 20}));
  EXPECT_EQ(loops[15], (std::vector<double>{3.5, 1.3, 5, 40}));
}

// The speed margin is 5 percent but at least 0.2: speed 100 gives 95 to 105, speed 1 gives 0.8 to
// 1.2. At 0.1 the lower end would be negative and is held at 0.01. The angle margin is 10 degrees,
// wrapped at 360.
TEST(EvalThresholdSweep, SearchRanges) {
  const struct {
    double speed, pa;
    double speedFrom, speedTo, paFrom, paTo;
  } cases[] = {
      {0.1, 50, 0.01, 0.3, 40, 60},
      {10, 50, 9.5, 10.5, 40, 60},
      {100, 50, 95, 105, 40, 60},
      {1, 355, 0.8, 1.2, 345, 5},
      {1, 5, 0.8, 1.2, 355, 15},
  };
  for (const auto& c : cases) {
    const EvalSearchRanges r = ComputeEvalSearchRanges(c.speed, c.pa);
    EXPECT_NEAR(r.speedFrom, c.speedFrom, 1e-12) << c.speed;
    EXPECT_NEAR(r.speedTo, c.speedTo, 1e-12) << c.speed;
    // After wrapping, paFrom can be larger than paTo, as in 345 to 5 for an angle of 355; such a
    // range runs through 0.
    EXPECT_NEAR(r.paFrom, c.paFrom, 1e-12) << c.pa;
    EXPECT_NEAR(r.paTo, c.paTo, 1e-12) << c.pa;
  }
}

}  // namespace
