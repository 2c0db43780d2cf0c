// Observations of the sample field's mover A in the program offscreen. The observation list window
// holding its three observations, made as the user makes them (viewer, navigator with the run's
// tracks, Verify, Add Observations), and its table actions on them: a selected row shown in the
// viewer and its overlay, "Find in Track Navigator", "View" writing the selected rows for the
// existing observations, and "Delete" reaching the automatic save file. And the viewer's
// Create > Observation measuring mover A into the observations window, whose row is shown in the
// viewer and added to the observation list.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTableWidgetSelectionRange>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "demofield_window_fixture.h"
#include "core/app_data_paths.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "image/image_file_adder.h"
#include "reports/mpc80_file.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "reports/selected_observations.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "reports/windows/wnd_observations.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_navigator.h"
#include "review/windows/wnd_verify_track.h"
#include "support/demo_settings.h"
#include "support/mover_track.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/observation_in_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using testsupport::SamplesDir;

class DemofieldObservationsTest : public DemofieldWindowTest {
 protected:
  void SetUp() override {
    DemofieldWindowTest::SetUp();
    if (HasFatalFailure()) return;
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
  }
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    core().ShowCatalogWindow("WndVerifyTrack", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    core().ShowCatalogWindow("WndObsListADES", false);
    core().ShowCatalogWindow("WndObservations", false);
    Flush();
    DemofieldWindowTest::TearDown();
  }
  std::string Said() const {
    std::string said;
    for (const auto& alert : alerts_.Alerts()) said += alert.request.caption + ": " + alert.request.text + "\n";
    return said;
  }
  // The twelve frames in the viewer with the catalogue stars of the field.
  void ViewWithCatalog() {
    norvex().doActionViewImages();
    ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    ASSERT_TRUE(core().LoadStarCatalog(true));
    ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  }
  // Movers A and B as the run's tracks in the navigator, A verified and its three observations
  // added to the list window under "MOVA001".
  void ListMoverA() {
    ASSERT_NO_FATAL_FAILURE(ViewWithCatalog());
    core().GetTrackerResult().tracks.clear();
    core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 0));
    core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 1));
    core().SetRunType(RUN_LOAD_TRACKS);
    core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
    Flush();
    navWnd_ = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
    ASSERT_NE(navWnd_, nullptr);
    nav_ = core().GetDlgTrackNavigator();
    ASSERT_EQ(nav_->GetRows().size(), 2u);
    navWnd_->tableTracks()->selectRow(NavigatorRowOf(0));
    navWnd_->performMenuAction("onVerifyTracks");
    Flush();
    auto* verify = dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
    ASSERT_NE(verify, nullptr) << Said();
    CVerifyTrackDlg* dlg = verify->getDlgVerifyTrack();
    DriveModalWhenShown("Label ADES", [](QWidget* labels) {
      labels->findChild<QLineEdit*>("txtTrack")->setText("MOVA001");
      FindButtonByText(labels, "OK")->click();
    });
    verify->btnAddADES()->click();
    ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
    listWnd_ = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
    ASSERT_NE(listWnd_, nullptr) << "the observation list's own window";
    list_ = listWnd_->getDlgObsListADES();
    ASSERT_EQ(list_->GetEntries().size(), 3u);
    ASSERT_EQ(listWnd_->tableObsADES()->rowCount(), 3);
  }
  int NavigatorRowOf(int mover) const {
    for (size_t r = 0; r < nav_->GetRows().size(); ++r) {
      if (nav_->GetRows()[r].track->trackNumber == mover) return static_cast<int>(r);
    }
    return -1;
  }
  // Selects the table rows as the user does and waits for the list to hear of them.
  void SelectListRows(const std::vector<int>& rows) {
    MyTableView* table = listWnd_->tableObsADES();
    table->clearSelection();
    for (const int r : rows) table->setRangeSelected(QTableWidgetSelectionRange(r, 0, r, table->columnCount() - 1), true);
    ASSERT_TRUE(PumpUntil([&] { return list_->GetSelectedRows() == rows; }, 5));
    Flush();
  }
  void Choose(const char* title) {
    for (QAction* action : listWnd_->contextMenu()->actions()) {
      if (action->text() == title) {
        action->trigger();
        return;
      }
    }
    FAIL() << title;
  }

  WndTrackNavigator* navWnd_ = nullptr;
  CTrackNavigatorDlg* nav_ = nullptr;
  WndObsListADES* listWnd_ = nullptr;
  CObsListADESDlg* list_ = nullptr;
};

TEST_F(DemofieldObservationsTest, ShowFindWriteAndDeleteOnTheListedObservations) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("stacks of the whole sample field; the viewer's logic tests check each step there");
  ASSERT_NO_FATAL_FAILURE(ListMoverA());
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);

  // 1. a selected row is shown in the viewer, centred on it, and listed in the overlay
  for (const int row : {1, 2}) {
    SelectListRows({row});
    const OBSERVATION_ENTRY& e = *list_->GetRows()[row].entry;
    int cx = 0, cy = 0;
    viewer->GetCenter(&cx, &cy);
    EXPECT_LE(std::fabs(cx - e.x), 1.0) << "row " << row;
    EXPECT_LE(std::fabs(cy - e.y), 1.0) << "row " << row;
    int start = -1, end = -1;
    viewer->GetFrameIndexes(&start, &end);
    EXPECT_EQ(start, e.frameFirst);
    EXPECT_EQ(end, e.frameLast);
    ObsOverlay& overlay = *viewer->GetObsOverlay();
    EXPECT_STREQ(overlay.GetObjectInfo().trkSub, "MOVA001");
    ASSERT_EQ(overlay.GetObservationCount(), 1);
    const std::string panel = overlay.ObservationPanelText(viewer->GetOverlaySettings(), -1, -1);
    EXPECT_NE(panel.find(e.raText), std::string::npos) << panel;
    EXPECT_NE(panel.find(e.decText), std::string::npos) << panel;
    EXPECT_NE(std::string(overlay.GetObjectInfo().motion), "-----") << "the track's other observation gives one";
  }
  // another stack method: the list's observation is stacked again with it
  ASSERT_EQ(viewer->GetStackSource(), kViewerSourceObsList);
  ASSERT_NE(viewer->GetStackBuffer(kStackTracked), nullptr);
  int width = 0, height = 0;
  viewer->GetImageSize(&width, &height);
  const std::vector<uint16_t> before(viewer->GetStackBuffer(kStackTracked),
                                     viewer->GetStackBuffer(kStackTracked) + static_cast<size_t>(width) * height);
  viewer->OnStackingMethod(viewer->GetStackMethod() == 1 ? 3 : 1);
  Flush();
  ASSERT_NE(viewer->GetStackBuffer(kStackTracked), nullptr);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), viewer->GetStackBuffer(kStackTracked)));
  EXPECT_EQ(viewer->GetStackSource(), kViewerSourceObsList);
  EXPECT_GT(GrabWindowToPng(*norvex().getWindow("WndImgViewer"), (pngs_ / "viewer.png").string()).width(), 100);

  // 2. "Find in Track Navigator" selects mover A's track, from B's
  navWnd_->tableTracks()->selectRow(NavigatorRowOf(1));
  Flush();
  ASSERT_EQ(nav_->GetSelectedTrack()->trackNumber, 1);
  SelectListRows({2});
  Choose("Find in Track Navigator");
  Flush();
  ASSERT_NE(nav_->GetSelectedTrack(), nullptr);
  EXPECT_EQ(nav_->GetSelectedTrack()->trackNumber, 0) << Said();

  // 3. "View" writes the two selected rows; the 80-column reader reads them back
  SelectListRows({0, 2});
  Choose("View");
  Flush();
  ObsFileLineList read;
  ASSERT_TRUE(ReadMPC1992File(GetAppDataDir() + "/" + kSelectedObservationsFile, read)) << Said();
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const OBSERVATION_ENTRY& e = *list_->GetRows()[i == 0 ? 0 : 2].entry;
    EXPECT_STREQ(read[i]->trkSub, "MOVA001") << i;
    // the line's rounding only: 0.01 s of RA, 0.1" of Dec, 1e-5 day
    EXPECT_LT(testsupport::SkySeparationArcsec(read[i]->ra, read[i]->dec, e.ra, e.dec), 0.16) << i;
    const double mid = ((e.timeFirst + e.exposureFirst / 2) + (e.timeLast + e.exposureLast / 2)) / 2;
    EXPECT_NEAR(static_cast<double>(read[i]->unixTime) + (read[i]->second - std::floor(read[i]->second)), mid, 1.0)
        << i;
  }

  // 4. "Delete" of one row leaves two, and the automatic save file follows
  SelectListRows({1});
  const double removedX = list_->GetRows()[1].entry->x;
  Choose("Delete");
  ASSERT_EQ(list_->GetEntries().size(), 2u);
  EXPECT_EQ(listWnd_->tableObsADES()->rowCount(), 2);
  ObservationList saved;
  ASSERT_TRUE(PumpUntil(
      [&] {
        saved.clear();
        return ReadObservationsObs(CObsListADESDlg::AutoSavePath(), saved, true) && saved.size() == 2;
      },
      30))
      << saved.size();
  for (const ObservationPtr& e : saved) EXPECT_NE(e->x, removedX);
  EXPECT_GT(GrabWindowToPng(*listWnd_, (pngs_ / "obs_list.png").string()).width(), 100);
}

TEST_F(DemofieldObservationsTest, MeasuredInTheViewerShownAndAddedToTheList) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check each step there");
  ASSERT_NO_FATAL_FAILURE(ViewWithCatalog());
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  auto* viewerWnd = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewerWnd, nullptr);
  const nlohmann::json& frame = truth_["movers"][0]["frames"][5];
  const double tx = frame["x"].get<double>(), ty = frame["y"].get<double>();
  viewer->SetShowStack(false);
  viewer->ShowFrame(5, 5);
  viewer->CenterOnXY(static_cast<int>(tx), static_cast<int>(ty));

  // Create > Observation measures mover A into the observations window
  viewerWnd->performMenuAction("onCreateObservation");
  Flush();
  auto* obsWnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(obsWnd, nullptr) << Said();
  CObservationsDlg* observations = obsWnd->getDlgObservations();
  ASSERT_EQ(observations->GetObservations().size(), 1u) << Said();
  EXPECT_EQ(obsWnd->tableObservations()->rowCount(), 1);
  const OBSERVATION_ENTRY& e = *observations->GetObservations()[0];
  EXPECT_EQ(e.frameFirst, 5);
  EXPECT_EQ(e.frameLast, 5);
  EXPECT_LT(std::hypot(e.x - tx, e.y - ty), 1.0) << e.x << ", " << e.y;
  double ra = 0, dec = 0;
  ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][0]["frames"], frame["mid_exposure_unix"].get<double>(), &ra, &dec));
  EXPECT_LT(testsupport::SkySeparationArcsec(e.ra, e.dec, ra, dec), 1.0);

  // its row shows it in the viewer again, centred
  viewer->CenterOnXY(20, 20);
  obsWnd->tableObservations()->selectRow(0);
  ASSERT_TRUE(PumpUntil(
      [&] {
        int cx = 0, cy = 0;
        viewer->GetCenter(&cx, &cy);
        return std::fabs(cx - e.x) <= 1.0 && std::fabs(cy - e.y) <= 1.0;
      },
      5));
  EXPECT_GT(GrabWindowToPng(*obsWnd, (pngs_ / "observations.png").string()).width(), 100);

  // Add to the observation list under a typed name; the viewer's overlay lists it
  DriveModalWhenShown("Label ADES", [](QWidget* labels) {
    labels->findChild<QLineEdit*>("txtTrack")->setText("MEAS001");
    FindButtonByText(labels, "OK")->click();
  });
  obsWnd->btnAddToTargetList()->click();
  Flush();
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr) << Said();
  ASSERT_EQ(list->GetEntries().size(), 1u) << Said();
  EXPECT_STREQ(list->GetEntries()[0]->trkSub, "MEAS001");
  EXPECT_EQ(viewer->GetObsOverlay()->GetObservationCount(), 1);
  EXPECT_STREQ(viewer->GetObsOverlay()->GetObjectInfo().trkSub, "MEAS001");
}

}  // namespace
}  // namespace windowtest
