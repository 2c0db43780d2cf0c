// The custom TLE fit's grid search with cost functions written here: the grid's windows (moved,
// capped, held), the candidate numbering, two batches for 2^24 + 1 points, tie-breaks, discarded
// zero scores, abort, worker counts and a context that cannot be set up.
#include "compute/tle_grid_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"

namespace tle_grid_search_test {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
// Settings hold degrees and revolutions per day while the grid works in radians and radians per
// minute; 15.72125391 rev/day is about 0.0686.
constexpr double kRevsDayToRadMin = 2 * 3.14159265358979323846 / 1440.0;
// An ISS-like input TLE: 51.6416, 247.4627, 0.0006703, 130.536, 325.0288 deg, 15.72125391 rev/day.
const double kTleElements[6] = {51.6416 * kDeg, 247.4627 * kDeg, 0.0006703, 130.536 * kDeg, 325.0288 * kDeg,
                                15.72125391 * kRevsDayToRadMin};

SETTINGS_FIT_TLE_CUSTOM AllOff() {
  SETTINGS_FIT_TLE_CUSTOM s = DefaultFitTLECustomSettings();
  for (auto& e : s.enabled) e = 0;
  return s;
}

// Records every report in arrival order.
struct Recorder {
  std::vector<std::string> events;
  std::vector<double> percents;
  double result[6] = {};
  double resultCost = 0;
  // Atomic because a cost function may set it on a worker thread while the search polls it.
  std::atomic<bool> abort{false};
  std::atomic<bool> abortAfterFirstProgress{false};

  // The callbacks keep a pointer to this recorder, so it must outlive the run. They write plain
  // vectors without a lock, which needs reports to arrive one at a time; the cost function, in
  // contrast, may run on several threads at once.
  TleGridSearchCalls Calls(std::function<double(const double*)> cost, int processors = 8) {
    TleGridSearchCalls c;
    c.cost = std::move(cost);
    c.abortRequested = [this] { return abort.load(); };
    c.progress = [this](const TLE_FIT_PROGRESS& p) {
      events.push_back("progress");
      percents.push_back(p.percent);
      EXPECT_EQ(p.pass, 1);
      EXPECT_GE(p.elapsedMs, 0);
      if (abortAfterFirstProgress) abort = true;
    };
    c.result = [this](const double* values, double cost) {
      events.push_back("result");
      std::copy(values, values + 6, result);
      resultCost = cost;
    };
    c.times = [this](double total, double compute) {
      events.push_back("times");
      EXPECT_GE(total, compute);
    };
    c.processorCount = processors;
    return c;
  }
};

// The grid index k of an element's value.
int IndexOf(double value, double minimum, double step) { return static_cast<int>(std::lround((value - minimum) / step)); }

TEST(TleGridSearchTest, GridWindowsAreMovedCappedAndHeld) {
  struct Case {
    const char* what;
    int element;
    double centre, width;
    int steps;
    double minimum, maximum, storedCentre;  // display units
  };
  // The low edge is centre - width / 2. In the first row 0.1 - 0.25 falls below 0, so the window
  // moves to 0 to 0.5 and the centre is stored as 0.25. In the third, 0.004 - 0.001 = 0.003 is
  // raised to 0.01 and the stored centre stays. The fourth does both: moved to 0 with centre
  // 0.002, then raised to 0.01.
  const Case cases[] = {
      {"Ecc window below 0 starts at 0", kFitEcc, 0.1, 0.5, 10, 0.0, 0.5, 0.25},
      {"Ecc window capped at 0.98", kFitEcc, 0.7, 0.98, 10, 0.21, 0.98, 0.7},
      {"RevsDay window moved up to 0.01", kFitRevsDay, 0.004, 0.002, 10, 0.01, 0.012, 0.004},
      {"RevsDay window below 0 starts at 0 then at 0.01", kFitRevsDay, 0.001, 0.004, 4, 0.01, 0.014, 0.002},
      {"Incl in degrees", kFitIncl, 51.0, 2.0, 4, 50.0, 52.0, 51.0},
      {"MeanAnom may reach below 0", kFitMeanAnom, 10.0, 40.0, 8, -10.0, 30.0, 10.0},
  };
  for (const Case& c : cases) {
    SETTINGS_FIT_TLE_CUSTOM s = AllOff();
    s.enabled[c.element] = 1;
    s.reference[c.element][0] = c.centre;
    s.reference[c.element][1] = c.width;
    s.steps[c.element] = c.steps;
    TLE_FIT_GRID grid{};
    // Writes a moved centre back into the settings, which is why s is read again below.
    BuildTleGrid(&s, &grid, kTleElements);
    const double unit = c.element == kFitEcc ? 1.0 : c.element == kFitRevsDay ? kRevsDayToRadMin : kDeg;
    EXPECT_NEAR(grid.minimum[c.element], c.minimum * unit, 1e-15) << c.what;
    EXPECT_NEAR(grid.maximum[c.element], c.maximum * unit, 1e-15) << c.what;
    // The step follows from the window after capping and divides by the steps, not steps - 1: row
    // two gives (0.98 - 0.21) / 10 = 0.077, and the last point lies one step short of the maximum.
    EXPECT_NEAR(grid.step[c.element], (c.maximum - c.minimum) * unit / c.steps, 1e-15) << c.what;
    EXPECT_DOUBLE_EQ(s.reference[c.element][0], c.storedCentre) << c.what;
    EXPECT_EQ(grid.total, static_cast<uint64_t>(c.steps)) << c.what;
    // The disabled elements sit at the TLE's own values with one step.
    for (int k = 0; k < 6; ++k) {
      if (k == c.element) continue;
      // Compared exactly: a held element must be the TLE's own number, not one converted to
      // display units and back.
      EXPECT_EQ(grid.minimum[k], kTleElements[k]) << c.what << " " << k;
      EXPECT_EQ(grid.maximum[k], kTleElements[k]) << c.what << " " << k;
      EXPECT_EQ(grid.steps[k], 1) << c.what << " " << k;
      EXPECT_EQ(grid.step[k], 0.0) << c.what << " " << k;
    }
  }
}

TEST(TleGridSearchTest, CandidatesAreNumberedWithMeanMotionFastest) {
  SETTINGS_FIT_TLE_CUSTOM s = DefaultFitTLECustomSettings();
  const int steps[6] = {2, 3, 1, 1, 4, 5};
  for (int k = 0; k < 6; ++k) s.steps[k] = steps[k];
  s.enabled[kFitEcc] = 0;
  TLE_FIT_GRID grid{};
  BuildTleGrid(&s, &grid, kTleElements);
  ASSERT_EQ(grid.total, 120u);
  // e = ((((1 * 3 + 2) * 1 + 0) * 1 + 0) * 4 + 3) * 5 + 4 = 119, the last point; 23 = (1 * 4 + 0) * 5 + 3.
  const struct {
    uint64_t e;
    int k[6];
  } points[] = {{0, {0, 0, 0, 0, 0, 0}}, {119, {1, 2, 0, 0, 3, 4}}, {23, {0, 1, 0, 0, 0, 3}}, {60, {1, 0, 0, 0, 0, 0}}};
  for (const auto& p : points) {
    double v[6];
    DecodeTleGridPoint(grid, p.e, v);
    // Later elements run faster. Elements 1 to 5 together span 3 * 1 * 1 * 4 * 5 = 60 points, so
    // point 60 is the first with element 0 at index 1 and the others back at 0.
    for (int k = 0; k < 6; ++k)
      EXPECT_DOUBLE_EQ(v[k], grid.minimum[k] + p.k[k] * grid.step[k]) << p.e << " element " << k;
  }
  // Steps 1 with a width: only centre - width / 2 (Incl 0 +- 6 degrees -> -6 degrees).
  SETTINGS_FIT_TLE_CUSTOM one = AllOff();
  one.enabled[kFitIncl] = 1;
  one.reference[kFitIncl][0] = 0;
  one.reference[kFitIncl][1] = 12;
  one.steps[kFitIncl] = 1;
  BuildTleGrid(&one, &grid, kTleElements);
  ASSERT_EQ(grid.total, 1u);
  double v[6];
  DecodeTleGridPoint(grid, 0, v);
  EXPECT_NEAR(v[kFitIncl], -6 * kDeg, 1e-15);
}

TEST(TleGridSearchTest, AllElementsOffScoreTheInputTLEOnce) {
  SETTINGS_FIT_TLE_CUSTOM s = AllOff();
  Recorder r;
  std::atomic<int> calls{0};
  TleGridSearch search;
  ASSERT_TRUE(search.Run(&s, kTleElements, r.Calls([&](const double* v) {
    ++calls;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k], kTleElements[k]);
    return 0.125;
  })));
  EXPECT_EQ(calls.load(), 1);
  // Pins the order: progress after the batch, then the result, and the times last. The percent of
  // a lone batch is 0, not 100.
  EXPECT_EQ(r.events, (std::vector<std::string>{"progress", "result", "times"}));
  ASSERT_EQ(r.percents.size(), 1u);
  EXPECT_EQ(r.percents[0], 0.0);
  EXPECT_EQ(r.resultCost, 0.125);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.result[k], kTleElements[k]);
}

// RevsDay over 2^24 + 1 steps of 1e-9 rev/day from 15 rev/day, the other elements held.
SETTINGS_FIT_TLE_CUSTOM TwoBatchSettings() {
  SETTINGS_FIT_TLE_CUSTOM s = AllOff();
  s.enabled[kFitRevsDay] = 1;
  s.steps[kFitRevsDay] = (1 << 24) + 1;
  s.reference[kFitRevsDay][1] = 1e-9 * s.steps[kFitRevsDay];
  // Half the width is added so that the window starts at 15 and point k lies at 15 + k * 1e-9
  // rev/day.
  s.reference[kFitRevsDay][0] = 15.0 + s.reference[kFitRevsDay][1] / 2;
  return s;
}

TEST(TleGridSearchTest, OnePointPastABatchRunsASecondBatchOfOneSlot) {
  SETTINGS_FIT_TLE_CUSTOM s = TwoBatchSettings();
  Recorder r;
  std::atomic<int64_t> firstBatch{0}, secondBatch{0};
  // Flipped by the first progress report, which comes after the whole first batch has been scored;
  // the cost function uses it to tell the batches apart.
  std::atomic<bool> inSecond{false};
  TleGridSearchCalls calls = r.Calls([&](const double*) {
    (inSecond ? secondBatch : firstBatch).fetch_add(1, std::memory_order_relaxed);
    // The last point (slot 0 of batch 1) scores best.
    return inSecond ? 1.0 : 2.0;
  });
  auto progress = calls.progress;
  calls.progress = [&](const TLE_FIT_PROGRESS& p) {
    progress(p);
    inSecond = true;
  };
  TleGridSearch search;
  ASSERT_TRUE(search.Run(&s, kTleElements, calls));
  EXPECT_EQ(firstBatch.load(), int64_t{1} << 24);
  EXPECT_EQ(secondBatch.load(), 1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"progress", "progress", "result", "times"}));
  ASSERT_EQ(r.percents.size(), 2u);
  char texts[2][16];
  std::snprintf(texts[0], sizeof texts[0], "%.1f", r.percents[0]);
  // At one decimal a second report of 2^24 / (2^24 + 1), which is 99.999994 percent, reads as
  // 100.0.
  std::snprintf(texts[1], sizeof texts[1], "%.1f", r.percents[1]);
  EXPECT_STREQ(texts[0], "0.0");
  EXPECT_STREQ(texts[1], "100.0");
  EXPECT_EQ(r.resultCost, 1.0);
  // The tolerance is below one grid step, 1e-9 rev/day or about 4.4e-12 rad/min, so a neighbouring
  // point would fail.
  EXPECT_NEAR(r.result[kFitRevsDay], (15.0 + 1e-9 * (1 << 24)) * kRevsDayToRadMin, 1e-12);
}

TEST(TleGridSearchTest, AbortAfterTheFirstBatchPostsTimesButNoResult) {
  SETTINGS_FIT_TLE_CUSTOM s = TwoBatchSettings();
  Recorder r;
  r.abortAfterFirstProgress = true;
  std::atomic<int64_t> calls{0};
  TleGridSearch search;
  // An aborted run still returns true, unlike one whose context cannot be set up.
  ASSERT_TRUE(search.Run(&s, kTleElements, r.Calls([&](const double*) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return 1.0;
  })));
  EXPECT_EQ(r.events, (std::vector<std::string>{"progress", "times"}));
  EXPECT_EQ(calls.load(), int64_t{1} << 24);

  // Abort during the first batch stops its workers within a row each: no progress, no result.
  Recorder during;
  calls = 0;
  ASSERT_TRUE(search.Run(&s, kTleElements, during.Calls([&](const double*) {
    // fetch_add returns the count before adding, so exactly one call sees 100000 and raises the
    // flag.
    if (calls.fetch_add(1) == 100000) during.abort = true;
    return 1.0;
  })));
  EXPECT_EQ(during.events, (std::vector<std::string>{"times"}));
  // Workers may finish the row of 4096 they are in. Eight processors give six workers, so about 6
  // * 4096 = 24576 extra calls are expected at most and the bound of 32768 leaves room.
  EXPECT_LT(calls.load(), 100000 + 8 * 4096);

  // Abort set before the start: nothing is scored, only the times.
  Recorder early;
  early.abort = true;
  calls = 0;
  ASSERT_TRUE(search.Run(&s, kTleElements, early.Calls([&](const double*) {
    ++calls;
    return 1.0;
  })));
  EXPECT_EQ(early.events, (std::vector<std::string>{"times"}));
  EXPECT_EQ(calls.load(), 0);
}

// Twenty RevsDay points scored by a table of their index.
struct ScoreCase {
  const char* what;
  std::vector<double> scores;  // by index; missing ones score 2
  int expectedIndex;
  double expectedCost;
};

TEST(TleGridSearchTest, TiesZeroScoresAndNoScoreAboveZero) {
  // The lowest score above 0 wins, and the lower index wins a tie. In the third row indexes 3 to
  // 19 all score the default 2, which beats 3 and 1e5, so index 3 is expected. In the last row
  // nothing qualifies, and point 0 comes back with cost -1.
  const ScoreCase cases[] = {
      {"equal lowest in slots 5 and 9: slot 5", {2, 2, 2, 2, 2, 0.5, 2, 2, 2, 0.5}, 5, 0.5},
      {"a score of exactly 0 is not kept", {2, 2, 2, 0.0, 2, 2, 2, 0.75}, 7, 0.75},
      {"failed propagations lose to any other", {1e5, 1e5, 3.0}, 3, 2.0},
      {"no score above 0: the first point with -1", std::vector<double>(20, 0.0), 0, -1.0},
  };
  for (const ScoreCase& c : cases) {
    SETTINGS_FIT_TLE_CUSTOM s = AllOff();
    s.enabled[kFitRevsDay] = 1;
    s.reference[kFitRevsDay][0] = 15.5;
    s.reference[kFitRevsDay][1] = 0.2;
    s.steps[kFitRevsDay] = 20;
    TLE_FIT_GRID grid{};
    // BuildTleGrid may change its settings, so it works on a copy and Run gets the untouched ones.
    // The grid here just turns values back into indexes.
    SETTINGS_FIT_TLE_CUSTOM copy = s;
    BuildTleGrid(&copy, &grid, kTleElements);
    Recorder r;
    TleGridSearch search;
    ASSERT_TRUE(search.Run(&s, kTleElements, r.Calls([&](const double* v) {
      // Scoring by index instead of by call count keeps the outcome independent of the order in
      // which workers reach the points.
      const int k = IndexOf(v[kFitRevsDay], grid.minimum[kFitRevsDay], grid.step[kFitRevsDay]);
      return k < static_cast<int>(c.scores.size()) ? c.scores[static_cast<size_t>(k)] : 2.0;
    })));
    EXPECT_EQ(IndexOf(r.result[kFitRevsDay], grid.minimum[kFitRevsDay], grid.step[kFitRevsDay]), c.expectedIndex)
        << c.what;
    EXPECT_EQ(r.resultCost, c.expectedCost) << c.what;
  }
}

TEST(TleGridSearchTest, ProcessorCountsGiveTheSameResult) {
  // In these four cases two processors are left free, but at least one worker remains: 3 gives 1,
  // 8 gives 6.
  EXPECT_EQ(TleGridWorkerCount(1), 1);
  EXPECT_EQ(TleGridWorkerCount(3), 1);
  EXPECT_EQ(TleGridWorkerCount(4), 2);
  EXPECT_EQ(TleGridWorkerCount(8), 6);
  // Four elements searched over 5 x 4 x 3 x 6 points; the cost is the distance in grid steps to
  // the point (3, 1, 2, 4).
  SETTINGS_FIT_TLE_CUSTOM s = AllOff();
  const int searched[4] = {kFitIncl, kFitRAAN, kFitMeanAnom, kFitRevsDay};
  const int steps[4] = {5, 4, 3, 6};
  for (int i = 0; i < 4; ++i) {
    s.enabled[searched[i]] = 1;
    s.reference[searched[i]][0] = 10 + i;
    s.reference[searched[i]][1] = 1;
    s.steps[searched[i]] = steps[i];
  }
  TLE_FIT_GRID grid{};
  SETTINGS_FIT_TLE_CUSTOM copy = s;
  BuildTleGrid(&copy, &grid, kTleElements);
  const int target[4] = {3, 1, 2, 4};
  // 1 and 3 processors both run one worker and 8 run six, so single and shared work are held to
  // the same target.
  for (int processors : {1, 3, 8}) {
    Recorder r;
    TleGridSearch search;
    ASSERT_TRUE(search.Run(&s, kTleElements, r.Calls(
                                                  [&](const double* v) {
                                                    // Starts at 1 because a score of 0 would be
                                                    // discarded. The target alone scores 1 and each grid
                                                    // step away adds 1, so there is one lowest point and
                                                    // no tie.
                                                    double d = 1;
                                                    for (int i = 0; i < 4; ++i) {
                                                      const int k = searched[i];
                                                      d += std::abs(IndexOf(v[k], grid.minimum[k], grid.step[k]) -
                                                                    target[i]);
                                                    }
                                                    return d;
                                                  },
                                                  processors)));
    EXPECT_EQ(r.resultCost, 1.0) << processors;
    for (int i = 0; i < 4; ++i) {
      const int k = searched[i];
      EXPECT_EQ(IndexOf(r.result[k], grid.minimum[k], grid.step[k]), target[i]) << processors << " " << k;
    }
    EXPECT_EQ(r.result[kFitEcc], kTleElements[kFitEcc]);
  }
}

TEST(TleGridSearchTest, AContextThatCannotBeSetUpReportsNothing) {
  testsupport::RecordingMessageBox alerts;
  testsupport::ScopedComputeHost host(GPU_BACKEND_METAL, 1);
  SETTINGS_FIT_TLE_CUSTOM s = AllOff();
  Recorder r;
  std::atomic<int> calls{0};
  TleGridSearch search;
  // Unlike an abort, a failed set-up returns false and sends no report, not even the times; a
  // single message box is expected instead.
  EXPECT_FALSE(search.Run(&s, kTleElements, r.Calls([&](const double*) {
    ++calls;
    return 1.0;
  })));
  EXPECT_EQ(calls.load(), 0);
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(alerts.Count(), 1u);
}

}  // namespace
}  // namespace tle_grid_search_test
