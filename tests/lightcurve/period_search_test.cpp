// The period search: trial grid, workers, abort, settings file, units and the period text.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "lightcurve/period_search.h"
#include "lightcurve/period_search_settings.h"
#include "lightcurve/period_units.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

LcPointList SineCurve(double periodDays, int count) {
  LcPointList points;
  for (int i = 0; i < count; ++i) {
    LC_POINT p;
    p.time = 2458000.0 + i * 0.0071;
    p.magnitude = 12.0 + 0.2 * std::sin(2 * M_PI * (p.time - 2458000.0) / periodDays);
    p.selected = 1;
    points.push_back(p);
  }
  return points;
}

LcPointList RunSearch(const LcPointList& points, const PeriodSearchRun& run) {
  CPeriodSearch search;
  std::atomic<int> done{0};
  EXPECT_TRUE(search.Start(points, run, nullptr, [&] { ++done; }));
  search.Wait();
  EXPECT_EQ(done.load(), 1);
  EXPECT_FALSE(search.IsRunning());
  return search.TakeResults();
}

TEST(PeriodSearchTest, TrialGrid) {
  const double start = PeriodToDays(kTimeUnitHours, 0.5), stop = PeriodToDays(kTimeUnitHours, 12.0);
  const TrialRange all = PeriodSearchTrialRange(start, stop, 8000, 1, 0);
  EXPECT_EQ(all.count, 8000);
  EXPECT_NEAR(PeriodFromDays(kTimeUnitHours, all.step), 0.0014375, 1e-12);
  EXPECT_NEAR(PeriodFromDays(kTimeUnitHours, all.first + 7999 * all.step), 11.9985625, 1e-9);

  // 10 steps on 3 threads: three trials in each third of the range.
  PeriodSearchRun run;
  run.start = 0.3, run.stop = 0.6, run.steps = 10, run.threads = 3, run.fitOrder = 1;
  const LcPointList trials = RunSearch(SineCurve(0.4, 40), run);
  ASSERT_EQ(trials.size(), 9u);
  const double expected[] = {0.3, 1.0 / 3, 1.1 / 3, 0.4, 1.3 / 3, 1.4 / 3, 0.5, 1.6 / 3, 1.7 / 3};
  for (size_t i = 0; i < trials.size(); ++i) EXPECT_NEAR(trials[i].time, expected[i], 1e-12) << i;

  // Fewer steps than threads: nothing is tried, and the search still completes.
  run.steps = 2;
  EXPECT_TRUE(RunSearch(SineCurve(0.4, 40), run).empty());
}

TEST(PeriodSearchTest, FindsTheCurvesPeriodOnEveryThreadCount) {
  const LcPointList points = SineCurve(0.2195, 150);
  for (const int threads : {1, 4}) {
    for (const int method : {0, 1}) {
      PeriodSearchRun run;
      run.method = method;
      run.start = 0.15, run.stop = 0.3, run.steps = 600, run.threads = threads, run.fitOrder = 2;
      run.epoch = points[0].time;
      const LcPointList trials = RunSearch(points, run);
      ASSERT_EQ(trials.size(), 600u);
      size_t best = 0;
      for (size_t i = 1; i < trials.size(); ++i) {
        if (trials[i].magnitude < trials[best].magnitude) best = i;
        ASSERT_LT(trials[i - 1].time, trials[i].time);
      }
      EXPECT_NEAR(trials[best].time, 0.2195, 0.00026) << "threads " << threads << " method " << method;
      EXPECT_NEAR(trials[best].phaseAngle, 0.4, method == 0 ? 0.01 : 0.05);
    }
  }
}

TEST(PeriodSearchTest, ZeroStartIsOneMillisecond) {
  PeriodSearchRun run;
  run.start = 0.0, run.stop = 1.0, run.steps = 2, run.threads = 1, run.fitOrder = 1;
  const LcPointList trials = RunSearch(SineCurve(0.3, 10), run);
  ASSERT_EQ(trials.size(), 2u);
  EXPECT_DOUBLE_EQ(trials[0].time, 0.001 / 86400.0);
}

TEST(PeriodSearchTest, AbortKeepsWhatWasDoneAndClosingWhileRunningIsSafe) {
  const LcPointList points = SineCurve(0.3, 400);
  PeriodSearchRun run;
  run.start = 0.1, run.stop = 1.0, run.steps = 200000, run.threads = 2, run.fitOrder = 8;
  {
    CPeriodSearch search;
    std::atomic<int> lastPercent{0};
    ASSERT_TRUE(search.Start(points, run, [&](int p) { lastPercent = p; }, nullptr));
    EXPECT_FALSE(search.Start(points, run, nullptr, nullptr));  // one search at a time
    while (lastPercent.load() < 1) std::this_thread::yield();
    search.Abort();
    search.Wait();
    const LcPointList trials = search.TakeResults();
    EXPECT_GE(trials.size(), 2000u);
    EXPECT_LT(trials.size(), 200000u);
  }
  // Destroyed while its workers run: they stop, and no callback comes after.
  std::atomic<bool> called{false};
  {
    CPeriodSearch search;
    ASSERT_TRUE(search.Start(points, run, nullptr, [&] { called = true; }));
  }
  EXPECT_FALSE(called.load());
}

TEST(PeriodSearchSettingsTest, Layouts) {
  testsupport::TempDir dir;
  const auto path = (dir / "period_search_settings.dat").string();
  SETTINGS_PERIOD_SEARCH s;
  LoadPeriodSearchSettings(path, 8, &s);  // missing file: defaults
  EXPECT_EQ(s.steps, 8000);
  EXPECT_EQ(s.timeUnit, 2);

  // The current layout, laid out by hand.
  std::vector<uint8_t> bytes(57, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20001);
  testsupport::PutBytesAt<double>(bytes, 4, 1.5);
  testsupport::PutBytesAt<double>(bytes, 12, 6.0);
  testsupport::PutBytesAt<int32_t>(bytes, 20, 100);
  testsupport::PutBytesAt<int32_t>(bytes, 24, 3);
  testsupport::PutBytesAt<int32_t>(bytes, 28, 3);
  testsupport::PutBytesAt<int32_t>(bytes, 32, 1);
  testsupport::PutBytesAt<int32_t>(bytes, 36, 2);
  bytes[40] = 1;
  testsupport::PutBytesAt<double>(bytes, 41, 0.1);
  testsupport::PutBytesAt<double>(bytes, 49, 0.9);
  testsupport::WriteBytes(path, bytes);
  LoadPeriodSearchSettings(path, 8, &s);
  EXPECT_EQ(s.start, 1.5);
  EXPECT_EQ(s.stop, 6.0);
  EXPECT_EQ(s.steps, 100);
  EXPECT_EQ(s.fitOrder, 3);
  EXPECT_EQ(s.timeUnit, 3);
  EXPECT_EQ(s.method, 1);
  EXPECT_EQ(s.threads, 2);
  EXPECT_EQ(s.ampThreshold, 1);
  // The record is packed: its amplitudes are read by value, never bound to a reference.
  EXPECT_EQ(double{s.minAmplitude}, 0.1);
  EXPECT_EQ(double{s.maxAmplitude}, 0.9);
  // Saving writes the same bytes back.
  ASSERT_TRUE(SavePeriodSearchSettings(path, s));
  EXPECT_EQ(testsupport::ReadBytes(path), bytes);

  // The first layout: 40 bytes, the amplitude filter off at its default limits.
  std::vector<uint8_t> first(bytes.begin(), bytes.begin() + 40);
  testsupport::PutBytesAt<uint32_t>(first, 0, 0x20000);
  testsupport::WriteBytes(path, first);
  LoadPeriodSearchSettings(path, 8, &s);
  EXPECT_EQ(s.steps, 100);
  EXPECT_EQ(s.ampThreshold, 0);
  // The record is packed: its amplitudes are read by value, never bound to a reference.
  EXPECT_EQ(double{s.minAmplitude}, 0.05);
  EXPECT_EQ(double{s.maxAmplitude}, 3.0);

  // An unknown version, or a short file: all defaults.
  for (const uint32_t version : {0x1FFFFu, 0x20001u}) {
    std::vector<uint8_t> other(bytes.begin(), bytes.begin() + (version == 0x20001u ? 50 : 57));
    testsupport::PutBytesAt<uint32_t>(other, 0, version);
    testsupport::WriteBytes(path, other);
    LoadPeriodSearchSettings(path, 8, &s);
    EXPECT_EQ(s.steps, 8000) << std::hex << version;
  }
}

TEST(PeriodSearchSettingsTest, ValuesAreBroughtIntoRange) {
  struct Case {
    int32_t threads, order, method;
    int processors;
    int32_t wantThreads, wantOrder, wantMethod;
  };
  const Case cases[] = {
      {0, 0, 2, 8, 1, 1, 0}, {-3, -1, -1, 8, 1, 1, 0}, {64, 101, 1, 8, 8, 100, 1}, {4, 100, 0, 2, 2, 100, 0},
  };
  testsupport::TempDir dir;
  const auto path = (dir / "s.dat").string();
  for (const Case& c : cases) {
    SETTINGS_PERIOD_SEARCH s;
    s.threads = c.threads, s.fitOrder = c.order, s.method = c.method;
    ASSERT_TRUE(SavePeriodSearchSettings(path, s));
    LoadPeriodSearchSettings(path, c.processors, &s);
    EXPECT_EQ(s.threads, c.wantThreads);
    EXPECT_EQ(s.fitOrder, c.wantOrder);
    EXPECT_EQ(s.method, c.wantMethod);
  }
}

TEST(PeriodUnitsTest, ConversionsAndNames) {
  EXPECT_DOUBLE_EQ(PeriodToDays(kTimeUnitSeconds, 86400), 1.0);
  EXPECT_DOUBLE_EQ(PeriodToDays(kTimeUnitMinutes, 1440), 1.0);
  EXPECT_DOUBLE_EQ(PeriodToDays(kTimeUnitHours, 12), 0.5);
  EXPECT_DOUBLE_EQ(PeriodToDays(kTimeUnitWeeks, 2), 14.0);
  EXPECT_DOUBLE_EQ(PeriodToDays(kTimeUnitYears, 1), 365.2422);
  EXPECT_DOUBLE_EQ(PeriodFromDays(kTimeUnitYears, 365.2422), 1.0);
  EXPECT_NEAR(ConvertPeriodUnit(0.5, kTimeUnitHours, kTimeUnitDays), 0.0208333, 1e-6);
  EXPECT_EQ(PeriodToDays(6, 1.0), 0.0);
  EXPECT_EQ(PeriodFromDays(-1, 1.0), 0.0);
  EXPECT_STREQ(GetTimeUnitName(kTimeUnitHours), "hours");
  EXPECT_STREQ(GetTimeUnitName(6), "<unknown time unit>");
  const struct {
    double step;
    int decimals;
  } decimals[] = {{1.0, 0}, {0.9999, 0}, {0.5, 1}, {0.01, 2}, {0.001, 3}, {0.0001, 4}, {1e-5, 5}, {1e-6, 6}, {1e-7, 7}, {1e-8, 8}, {0, 8}};
  for (const auto& d : decimals) EXPECT_EQ(GetPeriodDecimals(d.step), d.decimals) << d.step;
}

TEST(PeriodUnitsTest, PeriodText) {
  // Hours, a step of 0.001 h and a period of 5.123456 h; the error estimate below the step.
  EXPECT_EQ(FormatPeriodText(5.123456 / 24, 0.0002 / 24, 0.001, kTimeUnitHours, kTimeUnitHours),
            "Period: 5.123\xC2\xB1" "0.001 hours");
  // An error above the step, and a step kept in minutes shown in hours.
  EXPECT_EQ(FormatPeriodText(5.123456 / 24, 0.0123 / 24, 0.06, kTimeUnitMinutes, kTimeUnitHours),
            "Period: 5.123\xC2\xB1" "0.012 hours");
}

}  // namespace
