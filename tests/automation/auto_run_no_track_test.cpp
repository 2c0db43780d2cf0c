// An unattended run whose search finds no track says which speeds it searched and which setting
// bounds them, in its log and on the standard error: a mover faster than the grid is not lost
// without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/message_codes.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/track_verify_result.h"
#include "support/tracker_search_set.h"

#include "auto_run_step_fixture.h"

namespace {

using AutoRunNoTrackTest = autoruntest::AutoRunStepTest;

TEST_F(AutoRunNoTrackTest, TheSearchedSpeedsAndTheirBoundAreNamed) {
  CreateController();
  ApplyRunSettings();
  testsupport::SearchSetOptions o;
  o.startTime = 1.7e9;
  ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
  // The sample's settings: no speed limits, at most 4 pixels per exposure.
  {
    AUTO_RUN_SETTINGS& s = autoRun_->GetSettings();
    s.maxObjectStreak = 4.0;
    s.limitSpeed = false;
    // The grid the tracker configuration makes of these settings: 30-second exposures, at most
    // 4 pixels per exposure.
    const MotionLimits limits;
    const MotionCoverage coverage = ComputeMotionCoverage(*core_->GetImage(0), 50, 30.0 / 4.0, 1.0, limits, 0);
    ASSERT_TRUE(coverage.any);
    autoRun_->SetSearchedMotion(coverage);
    testing::internal::CaptureStderr();
    autoRun_->HandleMessage(MSG_STEP_DONE, 9, 1);  // the controller's word that no track was found
    const bool ended = RunFromStep(10);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << Log();
    const std::string log = Log();
    char speeds[96];
    std::snprintf(speeds, sizeof speeds, "the search covered %.2f to %.2f arcsec/min", coverage.speedMin,
                  coverage.speedMax);
    for (const std::string& text : {err, log}) {
      EXPECT_NE(text.find(std::string("No tracks identified: ") + speeds), std::string::npos) << text;
      EXPECT_NE(text.find("MAX_OBJECT_STREAK = 4.00 pixels per exposure bounds the fastest"), std::string::npos)
          << text;
    }
  }
}

// The search's candidates all graded out end the run without a track just as well: it names the
// speeds then too, and only then. The run grades an empty-sky candidate moving as the frames' mover
// does, and with `mover` also a candidate on that mover; it returns the standard error and the log.
class AutoRunGradedOutTest : public autoruntest::AutoRunStepTest {
 protected:
  void RunGrading(bool mover, std::string* err, std::string* log) {
    ASSERT_NO_FATAL_FAILURE(StartWithOneMover(3000));
    AUTO_RUN_SETTINGS& s = autoRun_->GetSettings();
    s.maxObjectStreak = 4.0;
    s.limitSpeed = false;
    s.minTrackConfidence = kConfidenceMed;
    const MotionCoverage coverage = ComputeMotionCoverage(*core_->GetImage(0), 50, 30.0 / 4.0, 1.0, MotionLimits{}, 0);
    ASSERT_TRUE(coverage.any);
    autoRun_->SetSearchedMotion(coverage);
    TrackList& tracks = core_->GetTrackerResult().tracks;
    tracks.push_back(std::make_unique<IMG_TRACK>(testsupport::TrackOfMotion(25, 100, 0.028, 0.017, 40)));
    if (mover) AddMoverTrack(0);
    testing::internal::CaptureStderr();
    const bool ended = RunFromStep(5);  // the grading of the search's candidates
    *err = testing::internal::GetCapturedStderr();
    *log = Log();
    ASSERT_TRUE(ended) << *log;
  }
};

TEST_F(AutoRunGradedOutTest, NoCandidateKeptNamesTheSearchedSpeeds) {
  std::string err, log;
  ASSERT_NO_FATAL_FAILURE(RunGrading(false, &err, &log));
  EXPECT_NE(log.find("HandleConfidenceTracks: 0 track(s) kept"), std::string::npos) << log;
  for (const std::string& text : {err, log}) {
    EXPECT_NE(text.find("No tracks identified: the search covered"), std::string::npos) << text;
    EXPECT_NE(text.find("MAX_OBJECT_STREAK = 4.00 pixels per exposure bounds the fastest"), std::string::npos) << text;
  }
}

TEST_F(AutoRunGradedOutTest, AKeptTrackNamesNoSpeeds) {
  std::string err, log;
  ASSERT_NO_FATAL_FAILURE(RunGrading(true, &err, &log));
  EXPECT_NE(log.find("HandleConfidenceTracks: 1 track(s) kept"), std::string::npos) << log;
  for (const std::string& text : {err, log}) {
    EXPECT_EQ(text.find("No tracks identified"), std::string::npos) << text;
  }
}

}  // namespace
