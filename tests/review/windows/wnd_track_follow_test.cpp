// The track combination and track astrometry windows on the sample field with the real main
// object offscreen: opened by the navigator with movers A and B as tracks, both follow each move
// of the navigator; the combination's sliders render without combining and its check boxes
// combine again; the astrometry table's rows show an image or a stack in the viewer, Add Stack
// fills the blink list and the arrow keys walk the navigator; each window grabbed to PNG.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "image/image_file_adder.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_astrometry.h"
#include "review/windows/wnd_track_combine.h"
#include "support/mover_track.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

class WndTrackFollowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
    truth_ = nlohmann::json::parse(truthFile);
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
  }
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages(); }, 60);
    for (const char* name : {"WndTrackCombine", "WndTrackAstrometry", "WndBlinkStacks", "WndTrackNavigator"}) {
      core().ShowCatalogWindow(name, false);
    }
    Flush();
    NorvexTest::TearDown();
  }
  // Views the frames and hands movers A and B over as a run's tracks; the navigator opens.
  CTrackNavigatorDlg* OpenNavigator() {
    norvex().doActionViewImages();
    EXPECT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    EXPECT_EQ(core().GetImageCount(), 12);
    core().GetTrackerResult().tracks.clear();
    core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 0));
    core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 1));
    core().SetRunType(RUN_LOAD_TRACKS);
    core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
    Flush();
    return core().GetDlgTrackNavigator();
  }
  int RowOfMover(CTrackNavigatorDlg* nav, int mover) const {
    for (int r = 0; r < static_cast<int>(nav->GetRows().size()); ++r) {
      if (nav->GetRows()[static_cast<size_t>(r)].track->trackNumber == mover) return r;
    }
    return -1;
  }

  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  nlohmann::json truth_;
};

TEST_F(WndTrackFollowTest, CombinationFollowsTheNavigatorAndRendersWithoutCombining) {
  CTrackNavigatorDlg* nav = OpenNavigator();
  ASSERT_NE(nav, nullptr);
  const int rowA = RowOfMover(nav, 0);
  ASSERT_GE(rowA, 0);
  nav->ShowTrack(true, rowA);
  auto* wnd = dynamic_cast<WndTrackCombine*>(core().FindWindow("WndTrackCombine"));
  ASSERT_NE(wnd, nullptr) << "showing a track opens the combination";
  CTrackCombineDlg* dlg = wnd->getDlgTrackCombine();
  ASSERT_EQ(dlg, core().WindowLogic<CTrackCombineDlg>("WndTrackCombine"));
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_track_combine");
  int w = 0, h = 0;
  ASSERT_NE(dlg->GetDisplayImage(&w, &h), nullptr) << alerts_.LastAlert();
  ASSERT_NE(wnd->viewTrack()->picture(), nullptr);
  EXPECT_EQ(wnd->myTitleZoomFactor()->text().toStdString(), "Zoom Factor (2x)");
  EXPECT_TRUE(wnd->chkMedian()->isChecked());
  EXPECT_TRUE(wnd->chkTracked()->isChecked());
  int cx = 0, cy = 0;
  dlg->GetTrackPosition(&cx, &cy);
  double tx = 0, ty = 0;
  // The stacks' reference time is the middle of the set: mover A half-way between frames 5 and 6.
  tx = (truth_["movers"][0]["frames"][5]["x"].get<double>() + truth_["movers"][0]["frames"][6]["x"].get<double>()) / 2;
  ty = (truth_["movers"][0]["frames"][5]["y"].get<double>() + truth_["movers"][0]["frames"][6]["y"].get<double>()) / 2;
  EXPECT_LE(std::abs(cx - tx), 1.0);
  EXPECT_LE(std::abs(cy - ty), 1.0);

  // The navigator's next track is combined again.
  const int combined = dlg->GetCombineCount();
  nav->SelectNextTrack();
  EXPECT_EQ(dlg->GetCombineCount(), combined + 1);
  int bx = 0, by = 0;
  dlg->GetTrackPosition(&bx, &by);
  EXPECT_NE(bx, cx);
  nav->SelectPreviousTrack();

  // Sliders render without combining; their titles follow.
  const int before = dlg->GetCombineCount();
  wnd->sliderContrast()->setValue(1500);
  wnd->sliderZoom()->setValue(3);
  EXPECT_EQ(dlg->GetCombineCount(), before);
  EXPECT_EQ(wnd->myTitleContrast()->text().toStdString(), "Contrast (500)");
  EXPECT_EQ(wnd->myTitleZoomFactor()->text().toStdString(), "Zoom Factor (8x)");
  EXPECT_TRUE(dlg->IsSavePending());
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), wnd->sliderZoom()->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(wnd->sliderZoom(), &twice);
  EXPECT_EQ(dlg->GetSettings().zoomFactor, 4);
  EXPECT_EQ(wnd->sliderZoom()->value(), 2);
  wnd->chkAverage()->click();
  EXPECT_EQ(dlg->GetCombineCount(), before + 1);
  EXPECT_TRUE(wnd->chkAverage()->isChecked());
  EXPECT_FALSE(wnd->chkMedian()->isChecked());
  EXPECT_EQ(dlg->GetLastKernel(), 109);

  const std::string png = (dir_.path() / "track_combine.png").string();
  const QImage grabbed = GrabWindowToPng(*wnd, png);
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(WndTrackFollowTest, AstrometryRowsShowImagesStacksAndWalkTheNavigator) {
  CTrackNavigatorDlg* nav = OpenNavigator();
  ASSERT_NE(nav, nullptr);
  const int rowA = RowOfMover(nav, 0);
  nav->ShowTrack(true, rowA);
  auto* wnd = dynamic_cast<WndTrackAstrometry*>(core().FindWindow("WndTrackAstrometry"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_track_astrometry");
  MyTableView* table = wnd->tablePositions();
  ASSERT_EQ(table->rowCount(), 12) << alerts_.LastAlert();
  const nlohmann::json& frames = truth_["movers"][0]["frames"];
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(table->item(r, WndTrackAstrometry::ColumnOf("Img"))->text().toInt(), r + 1);
    EXPECT_LE(std::abs(table->item(r, WndTrackAstrometry::ColumnOf("X"))->text().toInt() - frames[r]["x"].get<int>()), 1);
    EXPECT_LE(std::abs(table->item(r, WndTrackAstrometry::ColumnOf("Y"))->text().toInt() - frames[r]["y"].get<int>()), 1);
  }
  EXPECT_NE(table->item(0, WndTrackAstrometry::ColumnOf("RA"))->text().toStdString(), "---");

  // Rows 3, 4 and 7: a stack of those images over the frame range 3 to 7.
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  table->clearSelection();
  for (int r : {3, 4, 7}) table->selectionModel()->select(table->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  int start = 0, end = 0;
  viewer->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  EXPECT_TRUE(viewer->IsShowStack());

  wnd->btnAddStack()->click();
  CBlinkStacksDlg* blink = core().GetDlgBlinkStacks();
  ASSERT_NE(blink, nullptr) << "Add Stack opens the blink list";
  ASSERT_EQ(blink->GetStackCount(), 1);
  EXPECT_EQ(blink->GetStack(0)->firstImage, 3);
  EXPECT_EQ(blink->GetStack(0)->imageCount, 3);

  // One row: its image in the viewer.
  table->selectRow(9);
  viewer->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 9);
  EXPECT_FALSE(viewer->IsShowStack());

  // The right arrow moves the navigator to the next track, and the table follows it.
  const std::string xBefore = table->item(0, WndTrackAstrometry::ColumnOf("X"))->text().toStdString();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(table, &right);
  EXPECT_NE(*nav->GetSelectedRows().begin(), rowA);
  EXPECT_NE(table->item(0, WndTrackAstrometry::ColumnOf("X"))->text().toStdString(), xBefore);

  const std::string png = (dir_.path() / "track_astrometry.png").string();
  ASSERT_FALSE(GrabWindowToPng(*wnd, png).isNull());
}

}  // namespace
}  // namespace windowtest
