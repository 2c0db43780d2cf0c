// The snapshot viewer offscreen, reached as a user reaches it: a track file opened without its
// images, its track verified from the navigator, the viewer blinking the stored snapshots at the
// verify window's rate, Pause and Resume there, the zoom boxes, and the picture grabbed to PNG.
#include "review/windows/wnd_snapshot_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "review/snapshot_viewer_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/verify_track_dlg.h"
#include "review/windows/wnd_verify_track.h"
#include "support/test_paths.h"
#include "tracking/track_file.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Snapshot i (0-2 the parts at 2x, 3-5 at 4x) is a 4 x 4 picture of one colour.
SurfacePixel SnapshotViewerColour(int i) { return {static_cast<uint8_t>(30 + 40 * i), 90, 20, 255}; }

// Every stored snapshot has one flat colour, so a single centre pixel tells which one is on view:
// index 4 has red 30 + 160 = 190. SetUp writes six pictures for track number 1 and a track file
// beside them. The first test opens that file, brings the navigator to the track and verifies it,
// which opens the viewer; from then on the verify window's Pause and rate control the viewer's
// timer. The second test shows the viewer on its own.
class WndSnapshotViewerTest : public NorvexTest {
 protected:
  // The picture paths come from the viewer's own SnapshotPath, so the files lie where it looks for
  // them. The image names in the track file are names only; no such images are written.
  void SetUp() override {
    NorvexTest::SetUp();
    for (int i = 0; i < 6; ++i) {
      const std::string path = CSnapshotViewerDlg::SnapshotPath(dir_.str(), 1, i);
      fs::create_directories(fs::path(path).parent_path());
      ImageSurface picture(4, 4);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, SnapshotViewerColour(i));
      }
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on half a
      // set of pictures.
      ASSERT_TRUE(picture.WritePng(path));
    }
    TrackFile file;
    file.SetNumImages(3);
    file.SetFileNames({"a.fits", "b.fits", "c.fits"});
    file.SetWidth(64);
    file.SetHeight(48);
    TrackList tracks;
    // Two tracks, numbered 0 and 1, of which only number 1 has snapshots.
    for (int n = 0; n < 2; ++n) {
      tracks.push_back(std::make_unique<IMG_TRACK>());
      tracks.back()->knownDistance = 1e9;
      tracks.back()->trackNumber = n;
      tracks.back()->x = 10 + n;
      tracks.back()->y = 20;
      tracks.back()->xRateStart = tracks.back()->xRateEnd = 1e9;
      tracks.back()->yRateStart = tracks.back()->yRateEnd = 1e9;
    }
    std::string error;
    file.SetTracks(tracks);
    ASSERT_TRUE(file.SaveSplit(trackFile_, "", "", error, -1, false)) << error;
  }
  // The windows are closed in the reverse of the order they were opened, and before ResetAll,
  // since the viewer points at a track taken from the navigator.
  void TearDown() override {
    core().ShowCatalogWindow("WndSnapshotViewer", false);
    core().ShowCatalogWindow("WndVerifyTrack", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    core().ResetAll();
    NorvexTest::TearDown();
  }
  // The centre pixel of the viewer's picture as drawn now.
  SurfacePixel ShownCentre(WndSnapshotViewer& wnd) {
    // Draws at once instead of waiting for a paint event, so the pixel matches the dialog's state
    // at the time of the call.
    const ImageSurface* drawn = wnd.viewSnapshot()->renderNow();
    return drawn ? drawn->PixelAt(drawn->Width() / 2, drawn->Height() / 2) : SurfacePixel{};
  }

  testsupport::TempDir dir_;
  // Built from dir_, which must therefore be declared before it.
  std::string trackFile_ = (dir_ / "track_list_all.trk").string();
};

TEST_F(WndSnapshotViewerTest, VerifiedTrackBlinksItsSnapshotsAndFollowsPauseAndZoom) {
  core().OpenTrackFileOnly(trackFile_);
  Flush();
  CTrackNavigatorDlg* navigator = core().GetDlgTrackNavigator();
  ASSERT_NE(navigator, nullptr);
  navigator->SelectNextTrack();
  IMG_TRACK* track = navigator->GetCurrentTrack();
  ASSERT_NE(track, nullptr);
  // The first step may land on either track; with two in the file, one more step reaches the
  // other.
  if (track->trackNumber != 1) {
    navigator->SelectNextTrack();
    track = navigator->GetCurrentTrack();
  }
  ASSERT_EQ(track->trackNumber, 1);
  navigator->VerifyTrack();
  Flush();

  auto* wnd = dynamic_cast<WndSnapshotViewer*>(core().FindWindow("WndSnapshotViewer"));
  ASSERT_NE(wnd, nullptr);
  CSnapshotViewerDlg* dlg = wnd->getDlgSnapshotViewer();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_snapshot_viewer");
  // Compares pointers: the viewer must hold the navigator's track itself, not a copy.
  EXPECT_EQ(dlg->GetTrack(), track);
  EXPECT_TRUE(wnd->chkZoom2()->isChecked());
  EXPECT_FALSE(wnd->chkZoom4()->isChecked());
  // The expected colour follows the dialog's index rather than a fixed 0, as the timer may already
  // have stepped.
  EXPECT_EQ(ShownCentre(*wnd), SnapshotViewerColour(dlg->GetCurrentIndex()));
  // The verify window's rate, "400 ms" when it opens.
  EXPECT_TRUE(wnd->isTimerActive());
  EXPECT_EQ(wnd->timerInterval(), 400);

  auto* verify = dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
  ASSERT_NE(verify, nullptr);
  verify->btnPause()->click();
  EXPECT_EQ(verify->btnPause()->text().toStdString(), "Resume");
  EXPECT_FALSE(wnd->isTimerActive());
  // Read while the timer is stopped, so the check after Resume shows that resuming keeps the
  // place.
  const int pausedAt = dlg->GetCurrentIndex();
  verify->btnPause()->click();
  EXPECT_EQ(verify->btnPause()->text().toStdString(), "Pause");
  EXPECT_TRUE(wnd->isTimerActive());
  EXPECT_EQ(dlg->GetCurrentIndex(), pausedAt);

  // A timer step shows the next part; the 4x box the same part at 4x.
  dlg->OnTimer();
  const int part = dlg->GetCurrentIndex();
  // The parts wrap after the third: from 2 the next is (2 + 1) % 3 = 0.
  EXPECT_EQ(part, (pausedAt + 1) % 3);
  EXPECT_EQ(ShownCentre(*wnd), SnapshotViewerColour(part));
  wnd->chkZoom4()->click();
  EXPECT_TRUE(wnd->chkZoom4()->isChecked());
  EXPECT_FALSE(wnd->chkZoom2()->isChecked());
  // The 4x pictures follow the three 2x ones, so part 1 is shown from snapshot 4.
  EXPECT_EQ(ShownCentre(*wnd), SnapshotViewerColour(3 + part));
  EXPECT_EQ(dlg->GetShownPath(), CSnapshotViewerDlg::SnapshotPath(dir_.str(), 1, 3 + part));

  verify->comboRate()->setCurrentIndex(0);  // the user chooses "None"
  // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test emits
  // it.
  emit verify->comboRate()->activated(0);
  EXPECT_FALSE(wnd->isTimerActive());

  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "snapshot_viewer.png").string());
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_GT(grabbed.width(), 100);
}

// No track is chosen here, so the pictures written by SetUp play no part.
TEST_F(WndSnapshotViewerTest, WithoutSnapshotsTheViewIsWhiteWithRedText) {
  core().ShowCatalogWindow("WndSnapshotViewer", true);
  Flush();
  auto* wnd = dynamic_cast<WndSnapshotViewer*>(core().FindWindow("WndSnapshotViewer"));
  ASSERT_NE(wnd, nullptr);
  const ImageSurface* drawn = wnd->viewSnapshot()->renderNow();
  ASSERT_NE(drawn, nullptr);
  // A point near the corner stands for the background, away from the text.
  EXPECT_EQ(drawn->PixelAt(4, 4), (SurfacePixel{255, 255, 255, 255}));
  int red = 0;
  for (int y = 0; y < drawn->Height(); ++y) {
    for (int x = 0; x < drawn->Width(); ++x) {
      const SurfacePixel p = drawn->PixelAt(x, y);
      // The limits are loose so that the softened edges of the letters do not have to be pure red.
      if (p.red > 200 && p.green < 60 && p.blue < 60) ++red;
    }
  }
  // Asks for a fair number of red pixels rather than an exact count or place, which would depend
  // on the font.
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace windowtest
