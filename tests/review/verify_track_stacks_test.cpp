// The verify-track window's count lists, track texts and part stacks: which images each stack
// holds, where the moving object lies in it and which motion the stacks follow.
#include "review/verify_track_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstring>
#include <string>
#include <vector>

#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/observation_fixture.h"
#include "review/settings_verify_track_obs.h"
#include "viewer/img_viewer_dlg.h"

namespace obstest {
namespace {

constexpr int kTrackedStack = 1;
constexpr int kMedianMethod = 3;

// Common ground for the tests that build stacks. The viewer and the ADES list are real logic
// objects owned by the fixture, and the verify-track dialog under test is built in each test, so
// settings stored first are there when its lists are filled.
class VerifyTrackStacksTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    viewer_.SetStackLayer(kTrackedStack);
    viewer_.SetStackMethod(kMedianMethod);
    // The logic object is filed under the window's name before that name is opened. Without an
    // open viewer the dialog makes no stacks, which VerifyTrackWithoutViewerTest checks by leaving
    // this set-up out.
    host_.logicRefFor["WndImgViewer"] = WindowLogicRef::Of(&viewer_);
    host_.Open("WndImgViewer");
    host_.logicRefFor["WndObsListADES"] = WindowLogicRef::Of(&ades_);
    host_.Open("WndObsListADES");
  }
  // Resets the record first, so the fields not set here hold their defaults and not zeros. The
  // ASSERT leaves only this helper when saving fails; the calling test runs on with the failure
  // recorded.
  static void StoreCounts(int stacks, int observations, int mode) {
    SETTINGS_VERIFY_TRACK_OBS s{};
    ResetSettingsVerifyTrackObs(s);
    s.numStacks = stacks;
    s.numObservations = observations;
    s.photometryMode = static_cast<uint8_t>(mode);
    ASSERT_TRUE(SaveSettingsVerifyTrackObs(s));
  }
  // Brightest value of the 5 x 5 box round (x, y) of a stack, and the stack's median.
  void PeakAndMedian(const VERIFY_TRACK_STACK& s, int x, int y, int* peak, int* median) const {
    *peak = 0;
    // Pixels are stored row by row, 128 to a row: (10, 3) is element 3 * 128 + 10 = 394. The box
    // is not clipped, so x and y must lie within 2..125.
    for (int j = y - 2; j <= y + 2; ++j) {
      for (int i = x - 2; i <= x + 2; ++i) *peak = std::max<int>(*peak, s.pixels[static_cast<size_t>(j * 128 + i)]);
    }
    // Works on a copy, because nth_element reorders its input and the stack is const.
    std::vector<uint16_t> sorted = s.pixels;
    // A partial sort is enough for one rank. With 128 x 128 pixels that is element 8192, the upper
    // of the two middle values. The stack must not be empty, so callers check its size first.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    *median = sorted[sorted.size() / 2];
  }
  CImgViewerDlg viewer_{&viewerHost_};
  CObsListADESDlg ades_;
};

TEST_F(VerifyTrackStacksTest, CountListsFollowImagesModeAndStoredCounts) {
  struct Case {
    int images, mode, storedStacks, storedObs;
    size_t obsItems;
    int obsSelected;
    size_t stackItems;
    int stackSelected;
  };
  // Selections are zero-based, counts are not. In the first row 3 stored stacks are cut to the 2
  // images, giving index 1; in the last row 4 stored stacks fit into 5 images, giving index 3. In
  // photometry mode the stored 3 observations are passed over and the last item, 9, is selected.
  const Case cases[] = {
      {2, 0, 3, 3, 2, 1, 2, 1},    // both lists limited by two images
      {10, 1, 3, 3, 10, 9, 10, 2}, // photometry mode: one observation per image
      {5, 0, 4, 2, 3, 1, 5, 3},    // without the mode at most three observations
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.images);
    StoreCounts(c.storedStacks, c.storedObs, c.mode);
    Load(c.images);
    CVerifyTrackDlg dlg(&verifyHost_);
    dlg.InitControls();
    EXPECT_EQ(dlg.GetObservationItems().size(), c.obsItems);
    EXPECT_EQ(dlg.GetSelectedObservationItem(), c.obsSelected);
    EXPECT_EQ(dlg.GetStackItems().size(), c.stackItems);
    EXPECT_EQ(dlg.GetSelectedStackItem(), c.stackSelected);
    EXPECT_EQ(dlg.GetObservationItems()[0], "1 observation");
    EXPECT_EQ(dlg.GetObservationItems()[1], "2 observations");
    EXPECT_EQ(dlg.GetStackItems()[0], "1 stack");
    EXPECT_EQ(dlg.GetStackItems()[1], "2 stacks");
  }
  EXPECT_EQ(CVerifyTrackDlg::PhotometryItems(), (std::vector<std::string>{"Highest Accuracy", "Fast (±0.1 mag)"}));
}

TEST_F(VerifyTrackStacksTest, ListChoicesAreSavedOnlyWithATrack) {
  Load(5);
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.InitControls();
  dlg.OnComboNumStacks(0);  // no current track: ignored
  EXPECT_EQ(dlg.GetSettings().numStacks, 3);
  IMG_TRACK track = MoverTrack();
  dlg.SetCurrentTrack(&track);
  // The handlers take list indexes, so 4 stands for five stacks and, below, 0 for one observation.
  // Index 5 lies past the five items that five images allow, and the stored count stays 5.
  dlg.OnComboNumStacks(4);
  dlg.OnComboNumObs(0);
  dlg.OnComboPhotometry(0);
  dlg.OnComboNumStacks(5);  // beyond the list: ignored
  SETTINGS_VERIFY_TRACK_OBS stored{};
  ASSERT_TRUE(LoadSettingsVerifyTrackObs(stored));
  EXPECT_EQ(stored.numStacks, 5);
  EXPECT_EQ(stored.numObservations, 1);
  EXPECT_EQ(stored.photometryMethod, kPhotometryHighestAccuracy);
  EXPECT_EQ(dlg.GetBlinkStacks().size(), 5u);  // the new count is shown at once

  // Switching the mode on rebuilds the observation list to one item per image and selects the last
  // one, even though a count of 1 was stored just before.
  dlg.OnChkPhotometryMode();
  EXPECT_EQ(dlg.GetObservationItems().size(), 5u);
  EXPECT_EQ(dlg.GetSelectedObservationItem(), 4);
  ASSERT_TRUE(LoadSettingsVerifyTrackObs(stored));
  EXPECT_EQ(stored.photometryMode, 1);
}

TEST_F(VerifyTrackStacksTest, TrackTexts) {
  OBJ_KNOWN known{};
  // Copying at most size - 1 characters into the zeroed record keeps the terminating zero.
  std::strncpy(known.name, "Vesta", sizeof known.name - 1);
  struct Case {
    OBJ_KNOWN* object;
    int number;
    double speed, pa;
    const char *track, *label, *speedText, *paText;
  };
  // Values are rounded to the shown digits and the angle is not wrapped afterwards: 359.96 reads
  // "360.0", not "0.0".
  const Case cases[] = {
      {nullptr, 7, 1.234, 123.46, "7", "Unidentified", "1.23 arcsec/min", "123.5 degrees"},
      {&known, 12, 0.0, 359.96, "12", "Vesta", "0.00 arcsec/min", "360.0 degrees"},
  };
  for (const Case& c : cases) {
    IMG_TRACK t{};
    t.knownObject = c.object;
    t.displayNumber = c.number;
    t.speed = c.speed;
    t.pa = c.pa;
    CVerifyTrackDlg dlg(&verifyHost_);
    dlg.SetCurrentTrack(&t);
    EXPECT_EQ(dlg.GetTrackText(), c.track);
    EXPECT_EQ(dlg.GetLabelText(), c.label);
    EXPECT_EQ(dlg.GetSpeedText(), c.speedText);
    EXPECT_EQ(dlg.GetPAText(), c.paText);
  }
}

// Three stacks of nine images hold images 0-2, 3-5 and 6-8; the object lies at each stack's
// target, the mover's position at the middle of the part, whether the stacks follow the search
// motion or, for a refined track, the refined one.
TEST_F(VerifyTrackStacksTest, PartStacksHoldTheMoverAtTheirTargets) {
  Load(9);
  const IMG_TRACK mover = MoverTrack();
  IMG_TRACK refined{};
  // Rates are seconds per pixel, so 1e9 is practically standing still. Together with the 20 pixel
  // offset, this puts the search motion far from the mover: stacks that followed it instead of the
  // measured values would miss their targets.
  refined.xRateStart = refined.yRateStart = refined.xRateEnd = refined.yRateEnd = 1e9;
  refined.x = mover.x + 20;
  refined.y = mover.y - 20;
  refined.measured = 1;
  refined.measuredX = mover.x;
  refined.measuredY = mover.y;
  // Elements 0 and 2 take the x rate, 1 and 3 the y rate; start and end are equal because the
  // motion is uniform.
  refined.measuredRates[0] = refined.measuredRates[2] = mover.xRateStart;
  refined.measuredRates[1] = refined.measuredRates[3] = mover.yRateStart;
  for (IMG_TRACK track : {mover, refined}) {
    SCOPED_TRACE(track.measured);
    CVerifyTrackDlg dlg(&verifyHost_);
    dlg.InitControls();
    dlg.SetCurrentTrack(&track);
    dlg.ShowTrackStacks();
    const std::vector<VERIFY_TRACK_STACK>& stacks = dlg.GetBlinkStacks();
    ASSERT_EQ(stacks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const VERIFY_TRACK_STACK& s = stacks[static_cast<size_t>(i)];
      EXPECT_EQ(s.firstImage, 3 * i);
      EXPECT_EQ(s.imageCount, 3);
      ASSERT_EQ(s.pixels.size(), 128u * 128u);
      double tx = 0, ty = 0;
      // The target belongs to the middle of the part: for i = 1 that is images 3 to 5. Targets are
      // whole pixels, hence the tolerance of about one pixel.
      TruePixel(3 * i, 3 * i + 2, &tx, &ty);
      EXPECT_NEAR(s.targetX, tx, 1.01);
      EXPECT_NEAR(s.targetY, ty, 1.01);
      int peak = 0, median = 0;
      PeakAndMedian(s, s.targetX, s.targetY, &peak, &median);
      EXPECT_GT(peak, median + 1000);
    }
    // Showing the stacks also centres the viewer on the first stack's target.
    int cx = 0, cy = 0;
    viewer_.GetCenter(&cx, &cy);
    EXPECT_EQ(cx, stacks[0].targetX);
    EXPECT_EQ(cy, stacks[0].targetY);
    EXPECT_EQ(dlg.GetPauseTitle(), "Pause");
  }
}

TEST_F(VerifyTrackStacksTest, StacksAreNoMoreThanImagesAndNeedTheViewer) {
  StoreCounts(3, 3, 0);
  Load(2);
  IMG_TRACK track = MoverTrack();
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.InitControls();
  dlg.SetCurrentTrack(&track);
  dlg.ShowTrackStacks();
  // Three stacks are stored but only two images loaded, so each stack holds one image and the
  // second starts at image 1.
  ASSERT_EQ(dlg.GetBlinkStacks().size(), 2u);
  EXPECT_EQ(dlg.GetBlinkStacks()[1].firstImage, 1);
  EXPECT_EQ(dlg.GetBlinkStacks()[1].imageCount, 1);
}

using VerifyTrackWithoutViewerTest = ObservationTest;

// Uses the base fixture alone, so no viewer window is open. Both ways of making stacks must then
// decline: the list stays empty and AddPartStack returns false.
TEST_F(VerifyTrackWithoutViewerTest, StacksNeedTheViewer) {
  Load(3);
  IMG_TRACK track = MoverTrack();
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.SetCurrentTrack(&track);
  dlg.ShowTrackStacks();
  EXPECT_TRUE(dlg.GetBlinkStacks().empty());
  EXPECT_FALSE(dlg.AddPartStack(0, 1));
}

TEST_F(VerifyTrackStacksTest, RateListAndFollowFlag) {
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.InitControls();
  const std::vector<std::string>& rates = CVerifyTrackDlg::RateItems();
  ASSERT_EQ(rates.size(), 15u);
  EXPECT_EQ(rates.front(), "None");
  EXPECT_EQ(rates.back(), "3000 ms");
  EXPECT_EQ(rates[static_cast<size_t>(dlg.GetRateIndex())], "400 ms");
  dlg.OnChkFollow();  // no track: ignored
  EXPECT_FALSE(dlg.IsFollow());
  IMG_TRACK track{};
  dlg.SetCurrentTrack(&track);
  dlg.OnChkFollow();
  // Index 14 is the last of the 15 rates; 15 is out of range and must leave the choice at 14.
  dlg.OnComboRate(14);
  dlg.OnComboRate(15);
  EXPECT_TRUE(dlg.IsFollow());
  EXPECT_EQ(dlg.GetRateIndex(), 14);
}

// A finished observation job hands its entries to the ADES list, switches follow on and shows
// the stacks again.
TEST_F(VerifyTrackStacksTest, FinishedJobShowsTheStacksWithFollowOn) {
  StoreCounts(2, 2, 0);
  Load(4);
  IMG_TRACK track = MoverTrack();
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.InitControls();
  dlg.SetCurrentTrack(&track);
  ASSERT_TRUE(VerifyTrack::AddToADESReport(&dlg, true));
  // The job ends asynchronously. ShowTrackStacks is never called here, so the stacks checked below
  // come from the job's course; four images in two stacks make the second start at image 2.
  ASSERT_TRUE(PumpUntil([&] { return !dlg.IsBusy(); }));
  EXPECT_EQ(ades_.GetEntries().size(), 2u);
  EXPECT_TRUE(dlg.IsFollow());
  ASSERT_EQ(dlg.GetBlinkStacks().size(), 2u);
  EXPECT_EQ(dlg.GetBlinkStacks()[1].firstImage, 2);
}

TEST_F(VerifyTrackStacksTest, AddButtonStartsOrCancelsOnlyWithATrack) {
  Load(3);
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.InitControls();
  dlg.OnAddObservations();  // no track: nothing, not even an alert
  EXPECT_FALSE(dlg.IsBusy());
  EXPECT_TRUE(alerts_.Alerts().empty());
  EXPECT_STREQ(dlg.GetAddObservationsTitle(), "Add Observations");

  IMG_TRACK track = MoverTrack();
  dlg.SetCurrentTrack(&track);
  const std::shared_ptr<ObservationJobControl> control = dlg.GetJobControl();
  // Atomic because the job's thread reads it while the test writes it. The callback holds a
  // reference to it, so the test must wait for the job to end before returning.
  std::atomic<bool> pressed{false};
  // the job waits after its first observation until "Cancel" has been pressed
  control->onProgress = [&pressed](int percent) {
    while (percent > 0 && !pressed.load()) std::this_thread::yield();
  };
  dlg.OnAddObservations();
  EXPECT_TRUE(dlg.IsBusy());
  EXPECT_STREQ(dlg.GetAddObservationsTitle(), "Cancel");
  ASSERT_TRUE(PumpUntil([&] { return control->progress.load() > 0; }));
  // While the job is busy the same button cancels it. The flag is set before the job is released,
  // so it stops before a second observation and the one already measured is kept.
  dlg.OnAddObservations();
  EXPECT_TRUE(control->cancel.load());
  pressed = true;
  ASSERT_TRUE(PumpUntil([&] { return !dlg.IsBusy(); }));
  EXPECT_EQ(ades_.GetEntries().size(), 1u);
  EXPECT_STREQ(dlg.GetAddObservationsTitle(), "Add Observations");
}

// The title names what the next press will do. Neither images nor InitControls are needed, only a
// current track.
TEST_F(VerifyTrackStacksTest, PauseTogglesWithATrack) {
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.OnPause();
  EXPECT_EQ(dlg.GetPauseTitle(), "Pause");
  IMG_TRACK track{};
  dlg.SetCurrentTrack(&track);
  dlg.OnPause();
  EXPECT_EQ(dlg.GetPauseTitle(), "Resume");
  dlg.OnPause();
  EXPECT_EQ(dlg.GetPauseTitle(), "Pause");
}

}  // namespace
}  // namespace obstest
