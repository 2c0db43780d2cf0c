// The unattended run's optimisation step over synthetic frames: the synthetic tracks are refined
// before they are graded, and a step posted with a stage it does not know ends there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "auto_run_step_fixture.h"
#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "tracking/track_file.h"

namespace {

using autoruntest::AutoRunStepTest;

// Where the lines stand in the log, in order; npos for a missing one.
size_t FindInOrder(const std::string& log, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    at = log.find(line, at);
    if (at == std::string::npos) return at;
    at += line.size();
  }
  return at;
}

TEST_F(AutoRunStepTest, TracksAreOptimisedAlongTheirMoverBeforeTheyAreGraded) {
  StartWithOneMover(60000);
  autoRun_->GetSettings().skipObservations = true;
  autoRun_->GetSettings().minTrackConfidence = 0;
  // The search grid's motion, an eighth off the mover's along x.
  IMG_TRACK& track = AddMoverTrack(0);
  track.xRateStart = track.xRateEnd = track.xRateStart * 1.125;
  const double vxBefore = 1 / track.xRateStart;
  ASSERT_TRUE(RunFromStep(4));
  EXPECT_EQ(*exitStatus_, 0);
  const std::string log = Log();
  EXPECT_NE(FindInOrder(log, {"HandleOptimizeTracks: Beginning track optimization...",
                              "HandleOptimizeTracks: Track optimization complete: 1 of 1 track(s) refined",
                              "HandleConfidenceTracks: 1 track(s) kept"}),
            std::string::npos)
      << log;
  // The track list the run saved holds the optimised motion.
  TrackFile saved;
  std::string error;
  ASSERT_TRUE(saved.Load((out_ / "track_list_all.trk").string(), error, -1)) << error;
  ASSERT_EQ(saved.GetTracks().size(), 1u);
  const double vx = set_->Options().movers[0].vx;
  const double vxAfter = 1 / saved.GetTracks()[0]->xRateStart;
  EXPECT_LT(std::fabs(vxAfter - vx), std::fabs(vxBefore - vx) / 4) << vxBefore << " -> " << vxAfter;
}

TEST_F(AutoRunStepTest, AStepPostedWithAnUnknownStageEndsThere) {
  const struct {
    int step;
    const char* line;
  } cases[] = {{4, "HandleOptimizeTracks: Reached unknown stage"},
               {5, "HandleConfidenceTracks: Reached unknown stage"},
               {7, "HandleCreateObs: Reached unknown stage"}};
  StartWithOneMover(60000);
  AddMoverTrack(0);
  for (const auto& c : cases) {
    autoRun_->HandleMessage(MSG_STEP_DONE, c.step, 9);
    while (platform::DefaultPlainLoop().ProcessPending()) {
    }
    EXPECT_NE(Log().find(c.line), std::string::npos) << c.step;
  }
  // No step followed: nothing after the three lines, and the run goes on.
  EXPECT_EQ(Log().find("HandleOptimizeTracks: Beginning"), std::string::npos);
  EXPECT_EQ(Log().find("HandleConfidenceTracks: 1 track"), std::string::npos);
  EXPECT_FALSE(exitStatus_.has_value());
}

}  // namespace
