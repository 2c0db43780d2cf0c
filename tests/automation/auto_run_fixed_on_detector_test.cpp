// An unattended run leaves out what stands still on the detector: frames whose alignment records
// say the alignment moved them exactly as a bright mover moves across them, so that the mover is
// fixed on the detector. Graded, it is left out with a log line that names it and the reason,
// and the run keeps no track.
#include <gtest/gtest.h>

#include <string>

#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "image/img_data.h"
#include "tracking/track_verify_result.h"

#include "auto_run_step_fixture.h"

namespace {

using AutoRunFixedOnDetectorTest = autoruntest::AutoRunStepTest;

TEST_F(AutoRunFixedOnDetectorTest, ATrackThatMovesWithTheAlignmentIsLeftOutWithItsReason) {
  ASSERT_NO_FATAL_FAILURE(StartWithOneMover(3000));
  const testsupport::MovingSource& mover = set_->Options().movers[0];
  std::vector<CImgData*>& images = core_->GetImages();
  for (int k = 0; k < kFrames; ++k) {
    FrameAlignment a;
    a.known = true;
    a.dx = mover.vx * (set_->MidTime(k) - set_->MidTime(0));
    a.dy = mover.vy * (set_->MidTime(k) - set_->MidTime(0));
    WriteFrameAlignment(*images[static_cast<size_t>(k)]->GetHeader(), a);
  }
  for (int k = 0; k < kFrames; ++k) images[static_cast<size_t>(k)]->StoreAsFrame(images[0], k);
  autoRun_->GetSettings().minTrackConfidence = kConfidenceNone;
  const IMG_TRACK& track = AddMoverTrack(0);
  const std::string named = "HandleConfidenceTracks: track 0 at (" + std::to_string(track.x) + ", " +
                            std::to_string(track.y) + ") left out: fixed on the detector";
  ASSERT_TRUE(RunFromStep(5)) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find(named), std::string::npos) << log;
  EXPECT_NE(log.find("HandleConfidenceTracks: 0 track(s) kept"), std::string::npos) << log;
}

}  // namespace
