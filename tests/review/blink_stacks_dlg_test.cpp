// The blink list: rates, the order stacks are shown in, the viewer's outside picture, and the
// snapshot folder and file names.
#include "review/blink_stacks_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/observation_fixture.h"
#include "review/verify_track_dlg.h"

namespace obstest {
namespace {

TEST(BlinkStacksNamesTest, SnapshotFolderAndFileNames) {
  struct Case {
    int zoom, part;
    bool full, median;
    const char* name;
  };
  const Case cases[] = {
      {2, 1, false, true, "z02_s01.png"},         {2, 1, false, false, "z02_s01_mean.png"},
      {4, 0, true, true, "z04_full_stack.png"},   {4, 0, true, false, "z04_full_stack_mean.png"},
      {1, 12, false, true, "z01_s12.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapshotFileName(c.zoom, c.part, c.full, c.median), c.name);
  EXPECT_EQ(SnapshotTrackDir("/run/M31_o", 7, false), "/run/M31_o/tracks/t00007");
  EXPECT_EQ(SnapshotTrackDir("/run/M31_o", 12345, true), "/run/M31_o/tracks-cm/t12345");
}

TEST(BlinkStacksNamesTest, RateMilliseconds) {
  const std::vector<std::pair<int, int>> cases = {{0, -1}, {1, 50}, {5, 250}, {7, 400}, {14, 3000}, {15, -1}, {-1, -1}};
  for (const auto& [index, ms] : cases) EXPECT_EQ(BlinkRateToMs(index), ms) << index;
}

class BlinkStacksTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    Load(3);
    viewer_.Init();
    host_.logicRefFor["WndImgViewer"] = WindowLogicRef::Of(&viewer_);
    host_.Open("WndImgViewer");
  }
  void AddStacks(CBlinkStacksDlg& blink, int n) {
    std::vector<uint16_t> pixels(128 * 128);
    for (int i = 0; i < n; ++i) {
      pixels.assign(pixels.size(), static_cast<uint16_t>(100 + i));
      blink.AddStack(pixels.data(), i, 1, 10 * i, 20 * i);
    }
  }
  // The value of the viewer's outside picture, or -1 when none is shown.
  int Shown() const {
    const VIEWER_EXTERNAL_IMAGE* image = viewer_.GetExternalImage();
    return image != nullptr ? image->pixels[0] : -1;
  }
  CImgViewerDlg viewer_{&viewerHost_};
};

TEST_F(BlinkStacksTest, TicksCycleThroughTheStacksAndFollowCentresOnTargets) {
  CBlinkStacksDlg blink(&blinkHost_);
  AddStacks(blink, 3);
  ASSERT_EQ(blink.GetStackCount(), 3);
  blink.SetFollow(true);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    blink.OnTimer();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{101, 102, 100, 101}));
  int cx = 0, cy = 0;
  viewer_.GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 10);
  EXPECT_EQ(cy, 20);
  int start = 0, end = 0;
  viewer_.GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);

  blink.Reset();
  EXPECT_EQ(Shown(), -1);
  EXPECT_FALSE(viewer_.IsUseExternalImage());
  AddStacks(blink, 2);
  blink.OnTimer();  // the index was 1: wraps to 0 without failing
  EXPECT_EQ(Shown(), 100);
}

// A list that goes away takes its pictures out of the viewer.
TEST_F(BlinkStacksTest, ClosingTheListLeavesTheViewerNoDanglingPicture) {
  {
    CBlinkStacksDlg blink(&blinkHost_);
    AddStacks(blink, 2);
    viewer_.SetUseExternalImage(true);
    blink.ShowCurrent();
    EXPECT_EQ(Shown(), 100);
  }
  EXPECT_EQ(viewer_.GetExternalImage(), nullptr);
  EXPECT_FALSE(viewer_.IsUseExternalImage());
}

// With the blink window open, the verify window's follow box, rate list and pause button act on
// it, and its stacks take the blink window's follow flag and rate.
TEST_F(BlinkStacksTest, VerifyWindowControlsActOnTheBlinkWindow) {
  CBlinkStacksDlg blink(&blinkHost_);
  host_.logicRefFor["WndBlinkStacks"] = WindowLogicRef::Of(&blink);
  host_.Open("WndBlinkStacks");
  CVerifyTrackDlg verify(&verifyHost_);
  verify.InitControls();
  IMG_TRACK track = MoverTrack();
  verify.SetCurrentTrack(&track);
  verify.OnChkFollow();
  EXPECT_TRUE(blink.IsFollow());
  EXPECT_TRUE(verify.IsFollow());
  verify.OnComboRate(9);
  EXPECT_EQ(blink.GetRateIndex(), 9);
  verify.OnPause();
  EXPECT_EQ(blink.GetPauseTitle(), "Resume");

  blink.SetFollow(false);
  blink.SetRateIndex(3);
  verify.ShowTrackStacks();
  EXPECT_FALSE(verify.IsFollow());
  EXPECT_EQ(verify.GetRateIndex(), 3);
  EXPECT_EQ(blink.GetStackCount(), 3);
  EXPECT_EQ(blink.GetPauseTitle(), "Pause");
  verify.OnPause();
  EXPECT_EQ(blink.GetPauseTitle(), "Resume");
  verify.OnPause();
  EXPECT_EQ(blink.GetPauseTitle(), "Pause");
}

}  // namespace
}  // namespace obstest
