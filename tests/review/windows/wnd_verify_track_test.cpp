// The verify-track window offscreen: opened through the controller, its lists and rate choice,
// the track texts, Next/Prev/Refresh moving the navigator's selection, Pause/Resume, the busy
// state that turns "Add Observations" into "Cancel", and a close while busy.
#include "review/windows/wnd_verify_track.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "review/track_navigator_dlg.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Gives the controller five small images and three tracks. The controller receives plain pointers
// to the images, which belong to the fixture, while the tracks are owned by the tracker result.
class WndVerifyTrackTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // All five images are given the same buffer of 64 * 48 = 3072 equal pixels; these tests look
    // at controls and texts, not at picture content.
    for (auto& image : images_) {
      image.SetSize(64, 48);
      image.SetPixels(pixels_.data());
    }
    core().SetImages({&images_[0], &images_[1], &images_[2], &images_[3], &images_[4]});
    for (int i = 0; i < 3; ++i) {
      auto track = std::make_unique<IMG_TRACK>();
      track->knownDistance = 1e9;
      track->x = 10 + i;
      track->y = 20;
      track->xRateStart = track->xRateEnd = 1e9;
      track->yRateStart = track->yRateEnd = 1e9;
      core().GetTrackerResult().tracks.push_back(std::move(track));
    }
  }
  // The order matters: the dialog works with a plain pointer to a track, so the windows go before
  // the tracks are destroyed, and the controller drops its image pointers before the fixture's
  // array ends.
  void TearDown() override {
    core().ShowCatalogWindow("WndVerifyTrack", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    core().GetTrackerResult().tracks.clear();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Returns null when the name leads to no window or to one of another class, which the tests
  // assert against.
  WndVerifyTrack* Open() {
    core().ShowCatalogWindow("WndVerifyTrack", true);
    Flush();
    return dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
  }

  // Declared ahead of images_, so it is destroyed after the images that were given its address.
  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(64 * 48, 1000);
  CImgData images_[5];
};

TEST_F(WndVerifyTrackTest, ListsTextsAndNavigatorStepping) {
  // Next, Prev and Refresh act on the navigator's selection, so the navigator has to be open
  // before the buttons are tried.
  core().ShowCatalogWindow("WndTrackNavigator", true);
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  ASSERT_NE(nav, nullptr);
  WndVerifyTrack* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the verify window, not a placeholder";
  CVerifyTrackDlg* dlg = core().GetDlgVerifyTrack();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_verify_track");
  EXPECT_EQ(wnd->comboRate()->count(), 15);
  EXPECT_EQ(wnd->comboRate()->currentText().toStdString(), "400 ms");
  EXPECT_EQ(wnd->comboNumStacks()->count(), 5) << "one item per loaded image";
  EXPECT_EQ(wnd->comboNumStacks()->currentText().toStdString(), "3 stacks");
  // Three entries while the photometry mode is as it starts; the click on its check box further
  // down raises this to five.
  EXPECT_EQ(wnd->comboNumObs()->count(), 3);
  EXPECT_EQ(wnd->comboPhotometry()->currentText().toStdString(), "Fast (±0.1 mag)");
  EXPECT_EQ(wnd->btnAddADES()->text().toStdString(), "Add Observations");

  // Without a track every control does nothing.
  wnd->btnNext()->click();
  EXPECT_TRUE(nav->GetSelectedRows().empty());
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "");

  // Selecting in the navigator is followed by handing the track to the dialog explicitly. Rows
  // count from 0 and the text from 1, so row 0 reads "1".
  nav->ShowTrack(true, 0);
  dlg->SetCurrentTrack(nav->GetCurrentTrack());
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "1");
  EXPECT_EQ(wnd->txtLabel()->text().toStdString(), "Unidentified");
  wnd->btnNext()->click();
  EXPECT_EQ(*nav->GetSelectedRows().begin(), 1);
  EXPECT_EQ(dlg->GetCurrentTrack(), nav->GetCurrentTrack());
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "2");
  // Two steps back from row 1: the first reaches row 0, the second wraps round to row 2, shown as
  // "3".
  wnd->btnPrev()->click();
  wnd->btnPrev()->click();
  EXPECT_EQ(*nav->GetSelectedRows().begin(), 2) << "previous wraps to the last row";
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "3");

  wnd->btnPause()->click();
  EXPECT_EQ(wnd->btnPause()->text().toStdString(), "Resume");
  // Refresh also ends a pause, which is why the button offers "Pause" again while the row stays at
  // 2.
  wnd->btnRefresh()->click();
  EXPECT_EQ(wnd->btnPause()->text().toStdString(), "Pause");
  EXPECT_EQ(*nav->GetSelectedRows().begin(), 2) << "refresh does not move";

  // Emits the signal itself, which runs the handler without changing the box's current index.
  // Index 1 stands for two stacks.
  wnd->comboNumStacks()->activated(1);
  EXPECT_EQ(dlg->GetSettings().numStacks, 2);
  wnd->chkPhotometryMode()->click();
  EXPECT_EQ(wnd->comboNumObs()->count(), 5) << "one observation per image";
  // The last entry is chosen along with the new list: index 4 of five, so all five images count.
  EXPECT_EQ(wnd->comboNumObs()->currentIndex(), 4);

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "verify.png").string()).width(), 100);
}

// No job runs here. The test sets the shared control's flags by hand, as a job would, and watches
// how the window reacts.
TEST_F(WndVerifyTrackTest, BusyStateTurnsAddIntoCancelAndCloseCancelsTheJob) {
  WndVerifyTrack* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CVerifyTrackDlg* dlg = core().GetDlgVerifyTrack();
  dlg->SetCurrentTrack(core().GetTrackerResult().tracks[0].get());
  // A shared_ptr of its own keeps the control alive after the window and its dialog are gone, so
  // the flag can still be read at the end.
  const std::shared_ptr<ObservationJobControl> control = dlg->GetJobControl();
  control->busy = true;  // as a running job sets it
  dlg->SetBusy(true);
  EXPECT_EQ(wnd->btnAddADES()->text().toStdString(), "Cancel");
  EXPECT_FALSE(wnd->btnNext()->isEnabled());
  EXPECT_FALSE(wnd->comboRate()->isEnabled());
  // The one button that has to stay enabled while busy, because it now serves as Cancel.
  EXPECT_TRUE(wnd->btnAddADES()->isEnabled());
  control->progress = 40;
  QElapsedTimer waited;
  waited.start();
  // The bar is brought up to date from the event loop, so events are handled in slices of up to 20
  // ms until it shows 40 or two seconds have passed.
  while (wnd->progressAddObs()->value() != 40 && waited.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(wnd->progressAddObs()->value(), 40) << "the bar follows the job's progress";
  wnd->btnAddADES()->click();
  EXPECT_TRUE(control->cancel.load()) << "Cancel asks the job to stop";

  // The click above left the flag set. Clearing it makes sure that the true read below comes from
  // closing the window.
  control->cancel = false;
  core().ShowCatalogWindow("WndVerifyTrack", false);
  Flush();
  // The dialog has been destroyed by now, so dlg must not be used from here on.
  EXPECT_EQ(core().GetDlgVerifyTrack(), nullptr);
  EXPECT_TRUE(control->cancel.load()) << "closing the window cancels the job, whose control outlives it";
  control->busy = false;
}

}  // namespace
}  // namespace windowtest
