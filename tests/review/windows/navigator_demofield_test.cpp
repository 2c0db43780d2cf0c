// The review road on the sample field with the real main object offscreen: the twelve frames
// viewed, the catalogue loaded, movers A and B handed over as a run's tracks and MSG_VIEW_TRACKS
// opening the navigator; the tracks graded, A verified with its three blinking part stacks against
// the truth, Next and Prev moving the navigator, and "Add Observations" adding A's positions to an
// observation list under the track id typed into the label dialog, nothing when the dialog is
// cancelled, or only the first one when Cancel is pressed after it; verify and Create Observations
// loading the catalogue set in Settings when a run left none.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "image/image_file_adder.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "core/app_data_paths.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_navigator.h"
#include "review/windows/wnd_verify_track.h"
#include "support/demo_settings.h"
#include "support/mover_track.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

using testsupport::SamplesDir;

// The observation list window of this test: a bare controller owning the list.
class DemoObsListWindow : public MyWindowController {
 public:
  explicit DemoObsListWindow(std::string name) : MyWindowController(std::move(name)) {}
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_list.get()); }

 private:
  std::unique_ptr<CObsListADESDlg> m_list = std::make_unique<CObsListADESDlg>();
};

class NavigatorDemofieldTest : public NorvexTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings((SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
        << error;
    NorvexTest::SetUp();
    std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
    truth_ = nlohmann::json::parse(truthFile);
    const std::vector<std::string> frames = testsupport::CopyDemoFieldFrames(dir_.path());
    EnterFiles(*core().GetImageManagerDlg(), frames);
    norvex().windowClasses().Register("WndObsListADES", [](const std::string& name) {
      return std::make_unique<DemoObsListWindow>(name);
    });
  }
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    core().ShowCatalogWindow("WndVerifyTrack", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    NorvexTest::TearDown();
  }
  // The mover's truth pixel at a fractional frame index (it moves uniformly).
  void TruthPixel(int mover, double frame, double* x, double* y) const {
    const nlohmann::json& frames = truth_["movers"][mover]["frames"];
    const int i = static_cast<int>(frame);
    const double f = frame - i;
    *x = frames[i]["x"].get<double>() + f * (frames[i + 1]["x"].get<double>() - frames[i]["x"].get<double>());
    *y = frames[i]["y"].get<double>() + f * (frames[i + 1]["y"].get<double>() - frames[i]["y"].get<double>());
  }
  void ExpectEntriesOnMoverA(CObsListADESDlg& list) const {
    for (const ObservationPtr& obs : list.GetEntries()) {
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      double ra = 0, dec = 0;
      ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][0]["frames"], unix, &ra, &dec)) << std::fixed << unix;
      EXPECT_LT(testsupport::SkySeparationArcsec(obs->ra, obs->dec, ra, dec), 0.5) << "frames " << obs->frameFirst << "-"
                                                                         << obs->frameLast;
    }
  }

  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  nlohmann::json truth_;
};

TEST_F(NavigatorDemofieldTest, VerifyBlinkStepAndAddObservationsOfMoverA) {
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  ASSERT_EQ(core().GetImageCount(), 12);
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));

  core().GetTrackerResult().tracks.clear();
  core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 0));
  core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 1));
  core().SetRunType(RUN_LOAD_TRACKS);
  core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
  Flush();
  auto* wnd = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
  ASSERT_NE(wnd, nullptr) << "MSG_VIEW_TRACKS opens the navigator window";
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  ASSERT_EQ(wnd->tableTracks()->rowCount(), 2);

  wnd->performMenuAction("onComputeConfidence");
  ASSERT_TRUE(PumpUntil([&] { return !nav->IsBusy(); }, 120));
  Flush();
  int rowA = -1;
  for (int r = 0; r < 2; ++r) {
    if (nav->GetRows()[r].track->trackNumber == 0) rowA = r;
  }
  ASSERT_GE(rowA, 0);
  const int confidenceColumn = WndTrackNavigator::ColumnOf("Confidence");
  EXPECT_NE(nav->GetRows()[rowA].confidence, 0) << "mover A graded";
  EXPECT_NE(wnd->tableTracks()->item(rowA, confidenceColumn)->background().style(), Qt::NoBrush);
  // The grading measured mover A's motion between the thirds of the set, from their centroids
  // and mid-times: seconds per pixel of the truth's pixel speed, and its position at the first
  // image's mid-time.
  const IMG_TRACK& a = *nav->GetRows()[rowA].track;
  ASSERT_TRUE(a.measured);
  const nlohmann::json& truthSpeed = truth_["movers"][0]["pixels_per_second"];
  const double truthRateX = 1 / truthSpeed["x"].get<double>(), truthRateY = 1 / truthSpeed["y"].get<double>();
  EXPECT_NEAR(a.measuredRates[0], truthRateX, 0.03 * std::fabs(truthRateX));
  EXPECT_NEAR(a.measuredRates[1], truthRateY, 0.03 * std::fabs(truthRateY));
  double firstX = 0, firstY = 0;
  TruthPixel(0, 0, &firstX, &firstY);
  EXPECT_LE(std::hypot(a.measuredX - firstX, a.measuredY - firstY), 1.5) << a.measuredX << ", " << a.measuredY;

  wnd->tableTracks()->selectRow(rowA);
  wnd->performMenuAction("onVerifyTracks");
  Flush();
  auto* verify = dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
  ASSERT_NE(verify, nullptr) << alerts_.Count();
  CVerifyTrackDlg* dlg = verify->getDlgVerifyTrack();
  double speed = 0, pa = 0;
  ASSERT_EQ(std::sscanf(verify->txtSpeed()->text().toStdString().c_str(), "%lf", &speed), 1);
  ASSERT_EQ(std::sscanf(verify->txtPA()->text().toStdString().c_str(), "%lf", &pa), 1);
  EXPECT_NEAR(speed, 4.24, 0.05);
  EXPECT_NEAR(pa, 225, 1);

  CBlinkStacksDlg* blink = core().GetDlgBlinkStacks();
  ASSERT_NE(blink, nullptr);
  ASSERT_EQ(blink->GetStackCount(), 3);
  for (int s = 0; s < 3; ++s) {
    const BLINK_STACK* stack = blink->GetStack(s);
    double tx = 0, ty = 0;
    TruthPixel(0, stack->firstImage + (stack->imageCount - 1) / 2.0, &tx, &ty);
    EXPECT_LE(std::hypot(stack->targetX - tx, stack->targetY - ty), 1.0)
        << "stack " << s << " at (" << stack->targetX << ", " << stack->targetY << ") truth (" << tx << ", " << ty << ")";
  }
  EXPECT_TRUE(core().GetImgViewerDlg()->IsUseExternalImage()) << "the viewer shows the blinked stacks";

  verify->btnNext()->click();
  EXPECT_EQ(*nav->GetSelectedRows().begin(), 1 - rowA);
  EXPECT_EQ(dlg->GetCurrentTrack()->trackNumber, 1);
  verify->btnPrev()->click();
  EXPECT_EQ(*nav->GetSelectedRows().begin(), rowA);
  EXPECT_EQ(dlg->GetCurrentTrack()->trackNumber, 0);

  // Cancel in the label dialog adds nothing
  DriveModalWhenShown("Label ADES", [](QWidget* labels) { FindButtonByText(labels, "Cancel")->click(); });
  verify->btnAddADES()->click();
  EXPECT_FALSE(dlg->IsBusy());
  if (auto* early = core().WindowLogic<CObsListADESDlg>("WndObsListADES")) {
    EXPECT_TRUE(early->GetEntries().empty());
  }

  DriveModalWhenShown("Label ADES", [](QWidget* labels) {
    labels->findChild<QLineEdit*>("txtTrack")->setText("MOVA001");
    FindButtonByText(labels, "OK")->click();
  });
  verify->btnAddADES()->click();
  auto* list = core().WindowLogic<CObsListADESDlg>("WndObsListADES");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
  ASSERT_EQ(list->GetEntries().size(), 3u);
  for (const ObservationPtr& obs : list->GetEntries()) EXPECT_STREQ(obs->trkSub, "MOVA001");
  ExpectEntriesOnMoverA(*list);
  EXPECT_EQ(verify->btnAddADES()->text().toStdString(), "Add Observations");

  // Cancel pressed once the first observation is measured.
  list->GetEntries().clear();
  QPushButton* add = verify->btnAddADES();
  dlg->GetJobControl()->onProgress = [add](int percent) {
    if (percent > 0) platform::RunOnMainSync([add] { add->click(); });
  };
  DriveModalWhenShown("Label ADES", [](QWidget* labels) { FindButtonByText(labels, "OK")->click(); });
  add->click();
  EXPECT_EQ(add->text().toStdString(), "Cancel");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
  dlg->GetJobControl()->onProgress = nullptr;
  ASSERT_EQ(list->GetEntries().size(), 1u);
  ExpectEntriesOnMoverA(*list);
}

// After a run the catalogue is empty (a run's reset clears it): verify, Create Observations and the
// navigator's File > Load Star Catalog load the catalogue set in Settings and go on once it has
// loaded, answering in the navigator's own boxes; with no catalogue set, Create Observations stops
// after the refusal and makes nothing.
TEST_F(NavigatorDemofieldTest, StepsLoadTheCatalogueSetInSettingsAndNeverObserveWithoutIt) {
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  core().GetStarCatalog()->ClearStars();
  core().GetTrackerResult().tracks.clear();
  core().GetTrackerResult().tracks.push_back(testsupport::MoverTrack(truth_, 0));
  core().SetRunType(RUN_LOAD_TRACKS);
  core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
  Flush();
  auto* wnd = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
  ASSERT_NE(wnd, nullptr);
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  wnd->tableTracks()->selectRow(0);
  Flush();
  const auto said = [&](const std::string& text) {
    for (const auto& alert : alerts_.Alerts())
      if (alert.request.text == text) return true;
    return false;
  };

  wnd->performMenuAction("onVerifyTracks");
  ASSERT_TRUE(PumpUntil([&] { return core().FindWindow("WndVerifyTrack") != nullptr; }, 60))
      << "verify goes on once the catalogue has loaded";
  EXPECT_TRUE(core().GetStarCatalog()->HasStars());
  EXPECT_FALSE(said("Please load star catalog first"));

  // Create Observations waits for the catalogue too, and its observations carry magnitudes.
  core().GetStarCatalog()->ClearStars();
  for (QAction* action : wnd->contextMenu()->actions()) {
    if (action->text() == "Create Observations") action->trigger();
  }
  auto* list = core().WindowLogic<CObsListADESDlg>("WndObsListADES");
  ASSERT_TRUE(PumpUntil(
      [&] {
        list = core().WindowLogic<CObsListADESDlg>("WndObsListADES");
        return list != nullptr && !list->GetEntries().empty() && !nav->IsCreatingObservations();
      },
      120));
  for (const ObservationPtr& obs : list->GetEntries()) {
    EXPECT_GT(obs->mag, 5) << "frames from " << obs->frameFirst;
    EXPECT_LT(obs->mag, 25) << "frames from " << obs->frameFirst;
  }
  ExpectEntriesOnMoverA(*list);
  EXPECT_FALSE(said("Please load star catalog first"));

  // The menu's load is answered in a box, not only in the progress window under the navigator.
  core().GetStarCatalog()->ClearStars();
  wnd->performMenuAction("onLoadStarCatalog");
  ASSERT_TRUE(PumpUntil([&] { return said("Star catalog loaded OK"); }, 60));

  // Without a catalogue set: the refusal, and no observation.
  list->GetEntries().clear();
  core().GetStarCatalog()->ClearStars();
  fs::remove(BuildSettingsFilePath(kStarCatalogSettingsName, false));
  for (QAction* action : wnd->contextMenu()->actions()) {
    if (action->text() == "Create Observations") action->trigger();
  }
  Flush();
  EXPECT_TRUE(said("Please load star catalog first"));
  EXPECT_FALSE(nav->IsCreatingObservations());
  EXPECT_TRUE(list->GetEntries().empty()) << "no observations without magnitudes";
}

// The optimisation step over the movers' tracks as a search grid leaves them (a tenth off the
// truth's rates, a pixel off its place) and over a track that leaves the frames: the movers'
// tracks come back along their truth, no further from it at the first and last frame than
// before; the one that cannot be measured stays as it was.
TEST_F(NavigatorDemofieldTest, OptimisationBringsTheMoversTracksOntoTheirTruth) {
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  ASSERT_EQ(core().GetImageCount(), 12);

  const struct {
    int mover;  // -1: outside the frames
    double rateScaleX, rateScaleY;
    int shiftX, shiftY;
  } cases[] = {{0, 1.1, 0.9, 1, 0}, {1, 0.9, 1.0, 0, -1}, {-1, 1.0, 1.0, 0, 0}};
  TrackList& tracks = core().GetTrackerResult().tracks;
  tracks.clear();
  for (const auto& c : cases) {
    std::unique_ptr<IMG_TRACK> track = testsupport::MoverTrack(truth_, std::max(c.mover, 0));
    if (c.mover < 0) {
      // Beyond the right edge of the 512 x 512 frames all along its motion.
      track->x = 900;
      track->y = 450;
      track->trackNumber = 9;
    }
    track->x += c.shiftX;
    track->y += c.shiftY;
    track->xRateStart = track->xRateEnd = track->xRateStart * c.rateScaleX;
    track->yRateStart = track->yRateEnd = track->yRateStart * c.rateScaleY;
    tracks.push_back(std::move(track));
  }
  std::vector<IMG_TRACK> before;
  for (const auto& track : tracks) before.push_back(*track);
  core().SetRunType(RUN_LOAD_TRACKS);
  core().SendMessage(MSG_VIEW_TRACKS, 0, 0);
  Flush();
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->GetRows().size(), 3u);

  nav->HandleMessage(MSG_STEP_DONE, 4, 0);
  EXPECT_TRUE(nav->IsBusy());
  ASSERT_TRUE(PumpUntil([&] { return !nav->IsBusy(); }, 120));
  Flush();
  EXPECT_EQ(nav->GetOptimizeTriedCount(), 3);
  EXPECT_EQ(nav->GetOptimizedCount(), 2);

  const nlohmann::json& frames0 = truth_["movers"][0]["frames"];
  const double span = frames0[11]["mid_exposure_unix"].get<double>() - frames0[0]["mid_exposure_unix"].get<double>();
  // The place of a track at the first and the last frame, from its place and rates.
  const auto endsOf = [span](const IMG_TRACK& t, double* x0, double* y0, double* x1, double* y1) {
    *x0 = t.x;
    *y0 = t.y;
    *x1 = t.x + span / t.xRateStart;
    *y1 = t.y + span / t.yRateStart;
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const IMG_TRACK& after = *tracks[i];
    if (cases[i].mover < 0) {
      EXPECT_EQ(after.x, before[i].x);
      EXPECT_EQ(after.y, before[i].y);
      EXPECT_EQ(after.xRateStart, before[i].xRateStart);
      EXPECT_EQ(after.yRateStart, before[i].yRateStart);
      continue;
    }
    const nlohmann::json& frames = truth_["movers"][cases[i].mover]["frames"];
    const double tx0 = frames[0]["x"].get<double>(), ty0 = frames[0]["y"].get<double>();
    const double tx1 = frames[11]["x"].get<double>(), ty1 = frames[11]["y"].get<double>();
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0, ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0;
    endsOf(before[i], &bx0, &by0, &bx1, &by1);
    endsOf(after, &ax0, &ay0, &ax1, &ay1);
    SCOPED_TRACE("mover " + std::to_string(cases[i].mover));
    EXPECT_LE(std::hypot(ax0 - tx0, ay0 - ty0), std::hypot(bx0 - tx0, by0 - ty0));
    EXPECT_LE(std::hypot(ax1 - tx1, ay1 - ty1), std::hypot(bx1 - tx1, by1 - ty1));
    // Whole pixels at the first frame, so within one pixel there, and along the truth to the end.
    EXPECT_LE(std::hypot(ax0 - tx0, ay0 - ty0), 1.0);
    EXPECT_LE(std::hypot(ax1 - tx1, ay1 - ty1), 1.0);
  }
}

}  // namespace
}  // namespace windowtest
