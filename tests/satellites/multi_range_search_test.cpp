// The initial-TLE range search: its trial ranges, the pair and observation set it hands each trial,
// skipped failures and the stop check before each trial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "satellites/multi_range_search.h"
#include "satellites/report_iod_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

const char* kStationBlock =
    "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n"
    "4171 XX   52.834400    6.378500   10  Observer\r\n------ IOD Lines ------\r\n";

// An observation of station 4171 on 2020-03-16 at hhmmssmmm.
std::string RangeObsLine(const char* time, const char* station = "4171") {
  return std::string("23908 96 029C   ") + station + " E 20200316" + time + " 17 25 1216076+260652 37 S\r\n";
}

std::string ThreeObservationReport() {
  return kStationBlock + RangeObsLine("192214555") + RangeObsLine("192205771") + RangeObsLine("192224550");
}

struct Trials {
  std::vector<double> ranges;
  std::vector<double> delivered;
  RangeSearchPair pair;
  int observations = 0;
};

MultiRangeSearchCalls RecordingCalls(Trials& trials, double failAt = -1) {
  MultiRangeSearchCalls calls;
  calls.evaluate = [&trials, failAt](const RangeSearchPair& pair, double range, const TLE_FIT_OBS_SET& set,
                                     RangeTrialResult* result) {
    trials.ranges.push_back(range);
    trials.pair = pair;
    trials.observations = set.count;
    result->rmse = range / 10;
    return range != failAt;
  };
  calls.deliver = [&trials](double range, const RangeTrialResult&) { trials.delivered.push_back(range); };
  return calls;
}

// The search as the initial-TLE window starts it: the report window picks the pair from its text.
void Search(const std::string& text, double minRange, double maxRange, double step,
            const MultiRangeSearchCalls& calls) {
  CReportIODDlg report;
  report.SetReportText(text);
  RangeSearchPair pair;
  ASSERT_TRUE(report.PickRangeSearchPair(&pair.firstLine, &pair.secondLine, &pair.siteLine));
  RunMultiRangeSearch(report.GetReportText(), pair, minRange, maxRange, step, calls);
}

class MultiRangeSearchTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messages_;
};

TEST_F(MultiRangeSearchTest, TrialRangesFollowTheLimitsAndTheSmallestStep) {
  const struct {
    double minRange, maxRange, step;
    std::vector<double> expected;
  } cases[] = {
      {2.0, 2.05, 0.02, {2.0, 2.02, 2.04}},
      {1.0, 1.035, 0.0, {1.0, 1.01, 1.02, 1.03}},    // a step of 0 runs with 0.01
      {1.0, 1.025, -0.5, {1.0, 1.01, 1.02}},         // as does a negative one
      {1.0, 1.025, 0.004, {1.0, 1.01, 1.02}},        // and any step below 0.01
      {3.0, 3.0, 0.01, {3.0}},
      {3.0, 2.0, 0.01, {}},  // minimum above maximum: no trial
  };
  for (const auto& c : cases) {
    Trials trials;
    Search(ThreeObservationReport(), c.minRange, c.maxRange, c.step, RecordingCalls(trials));
    ASSERT_EQ(trials.ranges.size(), c.expected.size()) << c.minRange << " " << c.maxRange << " " << c.step;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(trials.ranges[i], c.expected[i], 1e-12);
    EXPECT_EQ(trials.delivered, trials.ranges);
  }
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST_F(MultiRangeSearchTest, EachTrialGetsTheEarliestObservationItsPartnerAndAllObservations) {
  Trials trials;
  Search(ThreeObservationReport(), 2.0, 2.0, 0.01, RecordingCalls(trials));
  ASSERT_EQ(trials.ranges.size(), 1u);
  EXPECT_EQ(trials.pair.firstLine + "\r\n", RangeObsLine("192205771"));
  // Rates of zero ask for 1800 s; of the later two, the one 19 s on lies nearest.
  EXPECT_EQ(trials.pair.secondLine + "\r\n", RangeObsLine("192224550"));
  EXPECT_EQ(trials.pair.siteLine, "4171 XX   52.834400    6.378500   10  Observer");
  EXPECT_EQ(trials.observations, 3);
}

TEST_F(MultiRangeSearchTest, FailedTrialsAreSkippedSilently) {
  Trials trials;
  Search(ThreeObservationReport(), 2.0, 2.05, 0.02, RecordingCalls(trials, 2.02));
  EXPECT_EQ(trials.ranges.size(), 3u);
  ASSERT_EQ(trials.delivered.size(), 2u);
  EXPECT_DOUBLE_EQ(trials.delivered[0], 2.0);
  EXPECT_DOUBLE_EQ(trials.delivered[1], 2.04);
}

TEST_F(MultiRangeSearchTest, TheStopCheckComesBeforeEachTrial) {
  Trials trials;
  MultiRangeSearchCalls calls = RecordingCalls(trials);
  calls.stop = [&trials] { return trials.ranges.size() == 2; };
  Search(ThreeObservationReport(), 1.0, 9.0, 0.01, calls);
  EXPECT_EQ(trials.ranges.size(), 2u);
  EXPECT_EQ(trials.delivered.size(), 2u) << "the trial under way completes and is delivered";
}

}  // namespace
