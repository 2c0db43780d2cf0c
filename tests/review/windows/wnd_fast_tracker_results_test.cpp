// The Z.A.Z.O. results and track positions windows in the program, offscreen: a run of type 22 on
// frames with three streaking movers opens the results through MSG_VIEW_TRACKS; each mover has a
// row, the menus and their check marks follow the settings, a selected row shows the viewer and
// the track positions with each hit's image and MPC date, the animation timer runs on a double
// click, the confidence colour leaves the selected row, and both windows are grabbed to PNG.
#include "review/windows/wnd_fast_tracker_results.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "support/active_observatory.h"
#include "core/window_catalog.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "review/fast_track_pos_dlg.h"
#include "review/settings_fast_tracker_results.h"
#include "review/windows/wnd_fast_track_pos.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"
#include "support/tracker_search_set.h"
#include "ui/my_submenu.h"

namespace windowtest {
namespace {

constexpr const char* kFastIntervalItems[] = {"onAnimate250", "onAnimate300",  "onAnimate400",  "onAnimate500",
                                              "onAnimate750", "onAnimate1000", "onAnimate1500", "onAnimate2000"};

class WndFastTrackerResultsTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndFastTrackPos", false);
    core().ShowCatalogWindow("WndFastTrackerResults", false);
    Flush();
    NorvexTest::TearDown();
  }
  WndFastTrackerResults* Results() {
    return dynamic_cast<WndFastTrackerResults*>(core().FindWindow("WndFastTrackerResults"));
  }
  static std::string Cell(WndFastTrackerResults* wnd, int row, const char* column) {
    return wnd->tableTracks()->item(row, WndFastTrackerResults::ColumnOf(column))->text().toStdString();
  }
  static std::vector<std::string> CheckedIntervals(WndFastTrackerResults* wnd) {
    std::vector<std::string> checked;
    for (const char* action : kFastIntervalItems) {
      MyMenuItem* item = wnd->viewMenuBar()->getMenuItemWithSelector(action);
      if (item != nullptr && item->isChecked()) checked.push_back(action);
    }
    return checked;
  }

  testsupport::RecordingMessageBox alerts_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
};

// An active observatory profile whose camera has a gain, which the photometry of each streak needs.
void UseObservatoryWithGain(CAppCore& core) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core.ReloadObservatory();
}

TEST_F(WndFastTrackerResultsTest, RunOfTypeTwentyTwoListsEachMoverAndShowsTheSelectedTrack) {
  UseObservatoryWithGain(core());
  const std::vector<testsupport::MovingSource> movers = testsupport::ThreeStreakingMovers();
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions(movers));
  std::vector<std::string> paths;
  for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
  EnterFiles(*core().GetImageManagerDlg(), paths);
  core().GetSettingsTracker().allowFewImages = 1;
  DriveModalWhenShown(QString::fromStdString(WindowNameWords("WndConfigTrackerFast")), [](QWidget* w) {
    if (QPushButton* ok = FindButtonByText(w, "OK")) ok->click();
  });
  ASSERT_EQ(core().RunFastTracker(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Results() != nullptr; }, 120)) << alerts_.LastAlert();
  WndFastTrackerResults* wnd = Results();
  CFastTrackerResultsDlg* dlg = wnd->getDlgFastTrackerResults();
  ASSERT_NE(dlg, nullptr) << "the results window, not a placeholder";
  EXPECT_EQ(core().WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fast_tracker_results");

  const FastTrackList& tracks = core().GetFastTracks();
  const int rows = wnd->tableTracks()->rowCount();
  ASSERT_EQ(rows, static_cast<int>(tracks.size()));
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "Track 1/" + std::to_string(rows));

  // Each mover has a row whose first hit lies on it.
  int moverRow = -1;
  for (size_t j = 0; j < movers.size(); ++j) {
    int found = -1;
    for (int r = 0; r < rows && found < 0; ++r) {
      const int image = std::stoi(Cell(wnd, r, "FirstHit").substr(3)) - 1;
      double x = 0, y = 0;
      set.MoverPosition(movers[j], image, &x, &y);
      if (std::hypot(std::stod(Cell(wnd, r, "X")) - x, std::stod(Cell(wnd, r, "Y")) - y) <= 4.5) found = r;
    }
    EXPECT_GE(found, 0) << "mover " << j;
    if (j == 0) moverRow = found;
  }
  ASSERT_GE(moverRow, 0);
  EXPECT_EQ(Cell(wnd, moverRow, "ObjName"), "---");
  EXPECT_EQ(Cell(wnd, moverRow, "Offset"), "---");

  // Menus and check marks: 500 ms from the defaults, then 2000 ms alone, stored in the file.
  std::vector<std::string> menus;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) menus.push_back(submenu->getTitle());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Find Track", "Animate", "Settings"}));
  EXPECT_EQ(CheckedIntervals(wnd), std::vector<std::string>{"onAnimate500"});
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFollowObject")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->isChecked());
  wnd->viewMenuBar()->getMenuItemWithSelector("onAnimate2000")->invokeIfEnabled();
  EXPECT_EQ(CheckedIntervals(wnd), std::vector<std::string>{"onAnimate2000"});
  SETTINGS_FAST_TRACKER_RESULTS stored;
  ASSERT_TRUE(LoadSettingsFastTrackerResults(stored));
  EXPECT_EQ(stored.animationInterval, 2000);

  // Colours on: the mover's row is coloured until it is selected.
  wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->invokeIfEnabled();
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onColorizeConfidence")->isChecked());
  const int confidenceColumn = WndFastTrackerResults::ColumnOf("Confidence");
  EXPECT_NE(wnd->tableTracks()->item(moverRow, confidenceColumn)->background().style(), Qt::NoBrush);

  // The selected row: the viewer opens, the track positions list its hits with their dates.
  wnd->tableTracks()->selectRow(moverRow);
  Flush();
  EXPECT_EQ(wnd->tableTracks()->item(moverRow, confidenceColumn)->background().style(), Qt::NoBrush);
  const FAST_TRACK* track = dlg->GetSelectedTrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(),
            "Track " + std::to_string(moverRow + 1) + "/" + std::to_string(rows));
  EXPECT_NE(core().GetImgViewerDlg(), nullptr);
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), std::vector<int>({track->hitImage[0]}));
  auto* positions = dynamic_cast<WndFastTrackPos*>(core().FindWindow("WndFastTrackPos"));
  ASSERT_NE(positions, nullptr) << "the positions window, not a placeholder";
  EXPECT_EQ(positions->window()->frameAutosaveName(), "autosave_wnd_fast_track_pos");
  ASSERT_EQ(positions->tableTrackPos()->rowCount(), track->hitCount);
  for (int k = 0; k < track->hitCount; ++k) {
    SCOPED_TRACE("hit " + std::to_string(k));
    EXPECT_EQ(positions->tableTrackPos()->item(k, 0)->text().toStdString(), std::to_string(track->hitImage[k] + 1));
    // Frame k starts at 2023-11-14 22:13:20 UTC plus 60 s per frame; its mid-exposure is 5 s on.
    const double seconds = 22 * 3600 + 13 * 60 + 20 + 60.0 * track->hitImage[k] + 5;
    char date[32];
    std::snprintf(date, sizeof date, "2023 11 %08.5f ", 14 + seconds / 86400);
    EXPECT_EQ(positions->tableTrackPos()->item(k, 3)->text().toStdString(), date);
  }

  // A double click starts the animation timer; a selected position stops it and shows its hit.
  wnd->tableTracks()->cellDoubleClicked(moverRow, 0);
  EXPECT_TRUE(wnd->isAnimationTimerRunning());
  EXPECT_TRUE(dlg->IsAnimating());
  positions->tableTrackPos()->selectRow(1);
  EXPECT_FALSE(wnd->isAnimationTimerRunning());
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), std::vector<int>({track->hitImage[1]}));

  const std::string dir = testing::TempDir();
  EXPECT_FALSE(GrabWindowToPng(*wnd, dir + "/fast_tracker_results.png").isNull());
  EXPECT_FALSE(GrabWindowToPng(*positions, dir + "/fast_track_pos.png").isNull());

  // Closing the results keeps the controller's tracks.
  const size_t count = tracks.size();
  core().ShowCatalogWindow("WndFastTrackerResults", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults"), nullptr);
  EXPECT_EQ(core().GetFastTracks().size(), count);
}

TEST_F(WndFastTrackerResultsTest, AnIntervalOutsideTheMenuChecksNoItem) {
  std::string stored("\x05\x00\x02\x00\x01\x01\x00\x01\x58\x02\x00\x00", 12);  // 600 ms
  stored += std::string(56, '\0');
  testsupport::WriteBinaryFile(appData_.File("settings_fast_tracker_results.dat"), stored);
  core().ShowCatalogWindow("WndFastTrackerResults", true);
  Flush();
  WndFastTrackerResults* wnd = Results();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(CheckedIntervals(wnd).empty());
  EXPECT_EQ(wnd->txtTrack()->text().toStdString(), "Track 1/0");
  EXPECT_EQ(wnd->tableTracks()->rowCount(), 0);
}

}  // namespace
}  // namespace windowtest
