// An unattended run grades its candidates with the rule set of the tracker settings, read when
// the grading starts, as the navigator's "Compute Confidence" does: a faint mover that the
// standard and strict rules grade Low is kept at Medium under the lenient rules.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tracking/settings_tracker.h"
#include "tracking/track_verify_result.h"

#include "auto_run_step_fixture.h"

namespace {

struct GradingCase {
  int32_t model;
  size_t kept;
};

class AutoRunGradingModelTest : public autoruntest::AutoRunStepTest,
                                public testing::WithParamInterface<GradingCase> {};

TEST_P(AutoRunGradingModelTest, TheTrackerSettingsChooseTheRules) {
  SETTINGS_TRACKER tracker{};
  ResetSettingsTracker(tracker);
  tracker.confidenceModel = GetParam().model;
  ASSERT_TRUE(SaveSettingsTracker(tracker));
  // A mover of 130 counts (per-frame SNR 3.8 over noise 8): its weakest third's peak ratio lies
  // between the lenient limit 1.1 and the standard one 1.2.
  ASSERT_NO_FATAL_FAILURE(StartWithOneMover(130));
  autoRun_->GetSettings().minTrackConfidence = kConfidenceMed;
  AddMoverTrack(0);
  ASSERT_TRUE(RunFromStep(5)) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("HandleConfidenceTracks: " + std::to_string(GetParam().kept) + " track(s) kept"),
            std::string::npos)
      << log;
  // The run's track list holds the kept track, graded Medium (the last column).
  std::istringstream csv(autoruntest::ReadText(out_ / "tracks_ascii_all.csv"));
  std::vector<std::string> rows;
  for (std::string row; std::getline(csv, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (!row.empty()) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), GetParam().kept + 1);  // the heading and one row per kept track
  if (GetParam().kept == 1) {
    EXPECT_EQ(rows[1].substr(rows[1].rfind(',') + 1), "3") << rows[1];
  }
}

INSTANTIATE_TEST_SUITE_P(Models, AutoRunGradingModelTest,
                         testing::Values(GradingCase{kConfidenceModelStandard, 0}, GradingCase{kConfidenceModelStrict, 0},
                                         GradingCase{kConfidenceModelLenient, 1}));

}  // namespace
