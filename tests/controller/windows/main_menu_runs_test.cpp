// The main menu's runs with the real main object offscreen, over the first six frames of the
// sample field (copied to a temporary folder) listed in the image list: View Images ends in the
// viewer on the median stack; Synthetic Tracker, its threshold confirmed and configured in its
// modal windows, finds mover A and refuses a second start while it runs; Load Tracks with the
// chooser on the saved track file brings the same tracks back, and the dataset ephemeris saved
// beside a track file with it.
#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QSlider>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "core/sexagesimal.h"
#include "controller/app_core.h"
#include "controller/review/track_navigator_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "image/ephemeris_files.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "core/windows/file_chooser.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observation_entry.h"
#include "reports/observations_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/verify_track_snapshots.h"
#include "support/recording_message_box.h"
#include "support/sanitized_build.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "tracking/windows/view_min_threshold.h"
#include "ui/cdc_text.h"
#include "tracking/settings_fast_tracker.h"
#include "tracking/track_file.h"
#include "tracking/windows/wnd_config_tracker_adaptive.h"
#include "tracking/windows/wnd_config_tracker_fast.h"
#include "tracking/windows/wnd_min_threshold.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

constexpr int kGranularity = 90;
const QString kImageShift = QStringLiteral("0.25");

fs::path SampleDir() { return testsupport::FixtureDir().parent_path().parent_path() / "samples"; }


class MainMenuRunsTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    clusterItem_ = BuildMainMenu(menuBar_.get(), norvex());
    norvex().setMainMenu(menuBar_.get(), clusterItem_);
    for (int k = 0; k < 6; ++k) {
      const std::string name = "frame00" + std::to_string(k) + ".fit";
      fs::copy_file(SampleDir() / "demofield" / name, dir_ / name);
      frames_.push_back((dir_ / name).string());
    }
    EnterFiles(*core().GetImageManagerDlg(), frames_);
    core().GetSettingsTracker().allowFewImages = 1;  // six frames are enough
  }
  void TearDown() override {
    WaitIdle();
    menuBar_.reset();
    NorvexTest::TearDown();
  }
  // Delivers events until done() holds or `seconds` passed.
  static bool WaitFor(const std::function<bool()>& done, double seconds) { return PumpUntil(done, seconds); }
  void WaitIdle() {
    WaitFor([&] { return !core().IsProcessingImages() && !core().IsSavingImages() && core().GetBusyText().empty(); },
            120);
    Flush();
  }
  void Choose(const char* menu, const char* title) {
    QAction* item = FindMenuItem(*menuBar_, menu, title);
    ASSERT_NE(item, nullptr) << title;
    item->trigger();
  }
  // Confirms the adaptive configuration window with its proposals once it has counted its vectors.
  void ScriptTrackerConfiguration() {
    auto* poll = new QTimer(menuBar_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = dynamic_cast<MyWindow*>(top);
        // The minimum-threshold window comes first: its curve is drawn and grabbed, then OK.
        auto* threshold = w ? dynamic_cast<WndMinThreshold*>(w->controller()) : nullptr;
        if (threshold && threshold->isModal() && threshold->getReturnCode() == 0 && w->isVisible()) {
          ++thresholdWindows_;
          const ImageSurface* curve = threshold->viewThreshold()->renderNow();
          thresholdCurveDrawn_ = curve != nullptr && curve->Width() > 0;
          const QString png = QString::fromStdString((dir_ / "min_threshold_run.png").string());
          thresholdGrabbed_ = w->grab().save(png, "PNG");
          threshold->btnOK()->click();
          return;
        }
        auto* config = w ? dynamic_cast<WndConfigTrackerAdaptive*>(w->controller()) : nullptr;
        if (!config || !config->isModal()) continue;
        if (!config->chkForceGranularity()->isChecked()) {
          // A finer motion grid than the proposal (granularity 90, image shift 0.25 pixel): over six
          // frames the proposal's coarser rates leave mover A's stack about 3 pixels off.
          config->chkForceGranularity()->click();
          config->sliderGranularity()->setValue(kGranularity);
          if (!config->chkAdjustImgShift()->isChecked()) config->chkAdjustImgShift()->click();
          config->txtStep()->setText(kImageShift);
          emit config->txtStep()->textEdited(kImageShift);
          return;
        }
        if (config->IsRefreshRunning() || !config->txtNumVectors()->text().startsWith("Total")) continue;
        ++configurations_;
        poll->stop();
        config->btnOK()->click();
        return;
      }
    });
    poll->start(20);
  }

  // Closes the Z.A.Z.O. settings window with Cancel once it comes up; *cancelled then holds.
  void CancelTheFastTrackerSettings(bool* cancelled) {
    auto* poll = new QTimer(menuBar_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [cancelled, poll] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = dynamic_cast<MyWindow*>(top);
        auto* settings = w ? dynamic_cast<WndConfigTrackerFast*>(w->controller()) : nullptr;
        if (!settings || !settings->isModal() || !w->isVisible()) continue;
        poll->stop();
        *cancelled = true;
        settings->btnCancel()->click();
        return;
      }
    });
    poll->start(20);
  }
  // The state after a review: the navigator with two tracks of a run, the observations window
  // with one measurement; neither saved.
  void HoldUnsavedResults() {
    TrackList& tracks = core().GetTrackerResult().tracks;
    for (int i = 0; i < 2; ++i) {
      tracks.push_back(std::make_unique<IMG_TRACK>());
      tracks.back()->x = 100 + 10 * i;
      tracks.back()->y = 50;
    }
    ASSERT_NE(norvex().showCatalogWindow("WndTrackNavigator", true), nullptr);
    ASSERT_NE(norvex().showCatalogWindow("WndObservations", true), nullptr);
    auto* observations = core().WindowLogic<CObservationsDlg>("WndObservations");
    ASSERT_NE(observations, nullptr);
    observations->AppendObservation(OBSERVATION_ENTRY{});
  }

  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  std::unique_ptr<QMenuBar> menuBar_;  // made once the application exists
  QAction* clusterItem_ = nullptr;
  std::vector<std::string> frames_;
  int configurations_ = 0;
  int thresholdWindows_ = 0;
  bool thresholdCurveDrawn_ = false;
  bool thresholdGrabbed_ = false;
};

TEST_F(MainMenuRunsTest, ViewImagesOpensTheViewerOnTheMedianStack) {
  QAction* view = FindMenuItem(*menuBar_, "Action", "View Images");
  ASSERT_NE(view, nullptr);
  QMenu* action = FindTopMenu(*menuBar_, "Action");
  ASSERT_NE(action, nullptr);
  emit action->aboutToShow();
  EXPECT_TRUE(view->isEnabled()) << "six images are listed";
  view->trigger();
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndImgViewer") != nullptr; }, 120));
  WaitIdle();
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->getDlgImgViewer(), nullptr);
  int width = 0, height = 0;
  viewer->getDlgImgViewer()->GetImageSize(&width, &height);
  ASSERT_GT(core().GetImageCount(), 0);
  EXPECT_EQ(width, core().GetImage(0)->GetWidth());
  EXPECT_EQ(height, core().GetImage(0)->GetHeight());
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(MainMenuRunsTest, SyntheticTrackerFindsMoverAAndLoadTracksBringsTheSameTracksBack) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a whole interactive search; the sample run checks the search there");
  ScriptTrackerConfiguration();
  Choose("Action", "Synthetic Tracker");
  ASSERT_TRUE(core().IsProcessingImages() || configurations_ > 0);
  Choose("Action", "Synthetic Tracker");  // while the first run works
  ASSERT_GE(alerts_.Count(), 1u);
  const MessageBoxRequest busy = alerts_.Alerts().front().request;
  const std::string said = busy.caption + " / " + busy.text;
  EXPECT_NE(said.find("please wait"), std::string::npos) << said;

  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndTrackNavigator") != nullptr; }, 300))
      << "the run ends by showing its tracks";
  WaitIdle();
  EXPECT_EQ(configurations_, 1);
  EXPECT_EQ(thresholdWindows_, 1) << "the interactive run asks for the threshold once";
  EXPECT_TRUE(thresholdCurveDrawn_);
  EXPECT_TRUE(thresholdGrabbed_);
  const TrackList& tracks = core().GetTrackerResult().tracks;
  ASSERT_FALSE(tracks.empty());

  std::ifstream truthFile(SampleDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  const nlohmann::json& first = truth["movers"][0]["frames"][0];
  ASSERT_EQ(first["file"], "frame000.fit");
  const double tx = first["x"].get<double>(), ty = first["y"].get<double>();
  double nearest = 1e9;
  for (const auto& track : tracks) nearest = std::min(nearest, std::hypot(track->x - tx, track->y - ty));
  EXPECT_LT(nearest, 2.5) << "mover A at (" << tx << ", " << ty << ")";

  // Saved as the navigator saves them, then loaded through the menu with the chooser on that file.
  std::vector<IMG_TRACK> saved;
  for (const auto& track : tracks) saved.push_back(*track);
  const std::string trackFile = (dir_ / "tracks.trk").string();
  {
    AppCoreTrackNavigatorHost host;
    CTrackNavigatorDlg navigator(&host);
    ASSERT_TRUE(navigator.SaveTracks(trackFile, "", "", -1));
  }
  std::vector<std::string> asked;
  core().SetFileChooser([&](const std::string& extension, const std::string&) {
    asked.push_back(extension);
    return trackFile;
  });
  const size_t alertsBefore = alerts_.Count();
  Choose("File", "Load Tracks...");
  ASSERT_TRUE(WaitFor(
      [&] { return !core().IsProcessingImages() && core().GetTrackerResult().tracks.size() == saved.size(); }, 120));
  WaitIdle();
  EXPECT_EQ(asked, std::vector<std::string>{"trk"});
  EXPECT_EQ(alerts_.Count(), alertsBefore);
  const TrackList& loaded = core().GetTrackerResult().tracks;
  ASSERT_EQ(loaded.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(loaded[i]->x, saved[i].x) << i;
    EXPECT_EQ(loaded[i]->y, saved[i].y) << i;
    EXPECT_DOUBLE_EQ(loaded[i]->xRateStart, saved[i].xRateStart) << i;
    EXPECT_DOUBLE_EQ(loaded[i]->score, saved[i].score) << i;
  }
}

// A track file of the listed frames with the ephemeris an unattended run saved beside it: Load
// Tracks brings back its tracks and puts that ephemeris into the image list.
TEST_F(MainMenuRunsTest, LoadTracksAttachesTheDatasetEphemerisSavedBesideTheTrackFile) {
  std::vector<std::string> names;
  for (const std::string& frame : frames_) names.push_back(fs::path(frame).filename().string());
  TrackFile file;
  file.SetNumImages(static_cast<uint32_t>(names.size()));
  file.SetFileNames(names);
  file.SetWidth(512);
  file.SetHeight(512);
  TrackList tracks;
  tracks.push_back(std::make_unique<IMG_TRACK>());
  tracks.back()->x = 123;
  tracks.back()->y = 45;
  const std::string trackFile = (dir_ / "tracks.trk").string();
  std::string error;
  ASSERT_TRUE(file.Save(trackFile, error, {tracks[0].get()})) << error;
  std::vector<LINE_EPHEMERIS> saved(2, LINE_EPHEMERIS{});
  saved[0].time = 1773543600;
  saved[0].ra = 150.25;
  saved[1].time = 1773547200;
  saved[1].ra = 150.5;
  ASSERT_TRUE(WriteDatasetEphemeris(DatasetEphemerisPath(dir_.str()), saved, &error)) << error;

  core().SetFileChooser([&](const std::string&, const std::string&) { return trackFile; });
  Choose("File", "Load Tracks...");
  ASSERT_TRUE(WaitFor([&] { return !core().IsProcessingImages() && core().GetTrackerResult().tracks.size() == 1; }, 60));
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 0u);
  const std::vector<LINE_EPHEMERIS>& attached = core().GetImageManagerDlg()->GetDatasetEphemeris();
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached[0].time, saved[0].time);
  EXPECT_EQ(attached[1].ra, saved[1].ra);
}

// Action > Zodo Rudeviz: the Z.A.Z.O. settings window comes up modally, is grabbed, takes the
// Maximum preset and OK; the search then runs over the listed frames and the run completes.
TEST_F(MainMenuRunsTest, ZodoRudevizAsksForTheSettingsAndOkRunsTheSearch) {
  int settingsWindows = 0;
  bool grabbed = false;
  auto* poll = new QTimer(menuBar_.get());
  QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = dynamic_cast<MyWindow*>(top);
      auto* settings = w ? dynamic_cast<WndConfigTrackerFast*>(w->controller()) : nullptr;
      if (!settings || !settings->isModal() || !w->isVisible()) continue;
      ++settingsWindows;
      poll->stop();
      grabbed = w->grab().save(QString::fromStdString((dir_ / "config_tracker_fast.png").string()), "PNG");
      EXPECT_EQ(settings->txtSpeedStart()->text().toStdString(), "840.00");
      settings->btnMaximum()->click();
      settings->btnOK()->click();
      return;
    }
  });
  poll->start(20);
  Choose("Action", "Zodo Rudeviz");
  ASSERT_TRUE(WaitFor([&] { return settingsWindows > 0; }, 60));
  WaitIdle();
  EXPECT_EQ(settingsWindows, 1);
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  SETTINGS_FAST_TRACKER saved;
  ASSERT_TRUE(LoadSettingsFastTracker(&saved)) << "OK saved the settings";
  EXPECT_EQ(saved.preset, 1);
  // The run ends with the results window or, without tracks, the notice.
  const auto shown = [&] { return norvex().getWindow("WndFastTrackerResults") != nullptr; };
  const auto notice = [&] {
    for (const auto& alert : alerts_.Alerts())
      if (alert.request.text == "No tracks identified") return true;
    return false;
  };
  WaitFor([&] { return shown() || notice(); }, 30);
  EXPECT_TRUE(shown() != notice()) << "results window " << shown() << ", notice " << notice() << ", "
                                   << core().GetFastTracks().size() << " tracks";
}

TEST_F(MainMenuRunsTest, ZodoRudevizCancelEndsTheRunWithoutSearching) {
  bool cancelled = false;
  CancelTheFastTrackerSettings(&cancelled);
  Choose("Action", "Zodo Rudeviz");
  ASSERT_TRUE(WaitFor([&] { return cancelled; }, 60));
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  EXPECT_TRUE(core().GetFastTracks().empty());
  EXPECT_EQ(norvex().getWindow("WndFastTrackerResults"), nullptr);
  SETTINGS_FAST_TRACKER saved;
  EXPECT_FALSE(LoadSettingsFastTracker(&saved)) << "Cancel saves nothing";
}

// After a review, Action > Zodo Rudeviz would close the navigator and the observations window and
// drop their results: the user is asked first. Cancel keeps everything and starts nothing;
// Continue starts the run, which closes them.
TEST_F(MainMenuRunsTest, ARunThatWouldDropUnsavedResultsAsksFirst) {
  HoldUnsavedResults();
  alerts_.QueueAnswers({1});
  Choose("Action", "Zodo Rudeviz");
  ASSERT_EQ(alerts_.Count(), 1u);
  const MessageBoxRequest asked = alerts_.Alerts().front().request;
  EXPECT_EQ(asked.caption, "Results not saved");
  EXPECT_EQ(asked.text.rfind("2 tracks and 1 observation not yet saved will be lost", 0), 0u) << asked.text;
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Continue", "Cancel"}));
  EXPECT_FALSE(core().IsProcessingImages()) << "Cancel starts nothing";
  EXPECT_NE(norvex().getWindow("WndTrackNavigator"), nullptr);
  EXPECT_NE(norvex().getWindow("WndObservations"), nullptr);
  EXPECT_EQ(core().GetTrackerResult().tracks.size(), 2u);

  bool cancelled = false;
  CancelTheFastTrackerSettings(&cancelled);
  alerts_.QueueAnswers({0});
  Choose("Action", "Zodo Rudeviz");
  ASSERT_TRUE(WaitFor([&] { return cancelled; }, 60)) << "Continue starts the run";
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(norvex().getWindow("WndTrackNavigator"), nullptr);
  EXPECT_EQ(norvex().getWindow("WndObservations"), nullptr);
  EXPECT_TRUE(core().GetTrackerResult().tracks.empty());
}

// Observations in the list that were never saved: View Images, whose reset closes the list, asks
// Save / Discard / Cancel. Cancel starts nothing; Save writes them through the list's save panel
// and the run goes on.
TEST_F(MainMenuRunsTest, ViewImagesAsksBeforeDroppingTheUnsavedObservationList) {
  core().ShowObsListADES();
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 2; ++i) {
    OBSERVATION_ENTRY entry{};
    std::snprintf(entry.trkSub, sizeof entry.trkSub, "TR%04i", i);
    entry.timeFirst = entry.timeLast = 1.7e9 + 60 * i;
    list->AddEntry(entry, false);
  }
  list->RefreshTable();
  QMenu* actionMenu = FindTopMenu(*menuBar_, "Action");
  ASSERT_NE(actionMenu, nullptr);
  emit actionMenu->aboutToShow();

  alerts_.QueueAnswers({2});
  Choose("Action", "View Images");
  ASSERT_EQ(alerts_.Count(), 1u);
  const MessageBoxRequest asked = alerts_.Alerts().front().request;
  EXPECT_EQ(asked.caption, "Observations not saved");
  EXPECT_EQ(asked.text.rfind("The observation list holds 2 observations not saved", 0), 0u) << asked.text;
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
  EXPECT_FALSE(core().IsProcessingImages()) << "Cancel starts nothing";
  ASSERT_EQ(core().GetDlgObsListADES(), list);
  EXPECT_EQ(list->GetEntries().size(), 2u);

  const std::string saved = (dir_ / "kept.obs").string();
  FileChooser::setPanelRunner([&](const FileChooserPanel&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{saved});
  });
  alerts_.QueueAnswers({0});
  Choose("Action", "View Images");
  FileChooser::setPanelRunner({});
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndImgViewer") != nullptr; }, 120)) << "Save goes on";
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(core().GetDlgObsListADES(), nullptr) << "the run's reset closed the list";
  ObservationList read;
  ASSERT_TRUE(ReadObservationsObs(saved, read, true, OBS_DEFAULT_CODES{}));
  EXPECT_EQ(read.size(), 2u);
}

// Nobody answers during an unattended run: it starts without a question.
TEST_F(MainMenuRunsTest, AnUnattendedRunDropsUnsavedResultsWithoutAsking) {
  HoldUnsavedResults();
  core().SetRunOptionsUnattended(true);
  bool cancelled = false;
  CancelTheFastTrackerSettings(&cancelled);
  Choose("Action", "Zodo Rudeviz");
  WaitFor([&] { return !core().IsProcessingImages(); }, 60);
  WaitIdle();
  core().SetRunOptionsUnattended(false);
  for (const auto& alert : alerts_.Alerts()) EXPECT_NE(alert.request.caption, "Results not saved");
  EXPECT_EQ(norvex().getWindow("WndTrackNavigator"), nullptr);
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// The mean grey level of a rectangle of the picture.
double MeanGrey(const QImage& image, const QRect& rect) {
  double sum = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (static_cast<double>(rect.width()) * rect.height());
}

// The brightest grey within one pixel of (x, y).
int BrightestNear(const QImage& image, double x, double y) {
  int best = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) best = std::max(best, qGray(image.pixel(int(x) + dx, int(y) + dy)));
  return best;
}

// View Images on the sample, then an observation shown in the overlay as track verification shows
// it: the grabbed window holds the observation panel at the top right and the compass where its
// layout puts it; the display stretch opened from the viewer's Settings menu changes the picture.
TEST_F(MainMenuRunsTest, ViewerShowsTheObservationOverlayAndTheStretchChangesThePicture) {
  QMenu* actionMenu = FindTopMenu(*menuBar_, "Action");
  ASSERT_NE(actionMenu, nullptr);
  emit actionMenu->aboutToShow();  // enables View Images for the listed frames
  Choose("Action", "View Images");
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndImgViewer") != nullptr; }, 120));
  WaitIdle();
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  ASSERT_NE(dlg, nullptr);
  CImgData* first = core().GetImage(0);
  ASSERT_TRUE(first != nullptr && first->HasWCS()) << "the sample's frames carry their plate solution";
  viewer->window()->resize(760, 860);
  QCoreApplication::processEvents();

  // The observation as the reports hold it, put into the overlay as verification does.
  OBSERVATION_ENTRY o{};
  ASSERT_TRUE(first->PixelCentreToSky(300, 200, &o.ra, &o.dec));
  FormatRADec(o.raText, true, false, false, false, o.ra);
  FormatRADec(o.decText, false, false, false, false, o.dec);
  o.timeFirst = first->GetObsTime();
  o.timeLast = core().GetImage(core().GetImageCount() - 1)->GetObsTime();
  o.exposureFirst = o.exposureLast = 30;
  o.frameFirst = 0;
  o.frameLast = core().GetImageCount() - 1;
  ObsOverlay& overlay = *dlg->GetObsOverlay();
  overlay.ClearObservations();
  overlay.SetShowObjectInfo(true);
  overlay.AddObservation(
      std::make_unique<OBS_OVERLAY_ENTRY>(VerifyTrack::OverlayEntryOf(o, core().GetMidExposureRule())));
  const std::string panel = overlay.ObservationPanelText(dlg->GetOverlaySettings(), -1, -1);
  EXPECT_NE(panel.find(std::string("  RA: ") + o.raText + "\r\n"), std::string::npos) << panel;
  EXPECT_NE(panel.find(std::string(" Dec: ") + o.decText), std::string::npos) << panel;
  dlg->Refresh();

  const QImage before = GrabWindowToPng(*viewer, (dir_ / "viewer_overlay.png").string());
  ViewImgViewer* view = viewer->getViewImgViewer();
  const QPoint origin = view->mapTo(viewer->window(), QPoint(0, 0));
  const int w = view->width(), h = view->height();
  float size = 0;
  std::string font;
  dlg->GetOverlayFont(&size, &font);
  double tw = 0, th = 0;
  MeasureText(panel, DCFontFace{font, size}, &tw, &th);
  // The panel's left frame edge, and its black inside, at the top right; lines one point wide on
  // whole coordinates cover two pixels at half strength, well above the black boxes.
  const int panelLeft = w - static_cast<int>(tw) - 14, panelMiddle = (static_cast<int>(th) + 14) / 2;
  EXPECT_GT(BrightestNear(before, origin.x() + panelLeft, origin.y() + panelMiddle), 100);
  EXPECT_EQ(qGray(before.pixel(origin.x() + panelLeft + 3, origin.y() + 3)), 0);
  // The compass's arrows are white lines on its black box.
  const OBS_COMPASS_LAYOUT compass =
      overlay.LayoutCompass(w, h, dlg->GetOverlaySettings(), DCFontFace{font, size});
  ASSERT_TRUE(compass.available);
  for (const double t : {0.3, 0.5, 0.7}) {
    EXPECT_GT(BrightestNear(before, origin.x() + compass.cx + t * (compass.nx - compass.cx),
                            origin.y() + compass.cy + t * (compass.ny - compass.cy)),
              100)
        << "N " << t;
    EXPECT_GT(BrightestNear(before, origin.x() + compass.cx + t * (compass.ex - compass.cx),
                            origin.y() + compass.cy + t * (compass.ey - compass.cy)),
              100)
        << "E " << t;
  }
  EXPECT_EQ(qGray(before.pixel(origin.x() + compass.box[0] + 2, origin.y() + compass.box[1] + 2)), 0);

  // Settings > Display Stretch... through the menu bar.
  MyMenuBarView* bar = viewer->menuBar();
  bar->scheduleChoice(bar->getMenuItemWithSelector("onSettingsDisplayStretch"));
  ASSERT_TRUE(WaitFor([&] { return core().GetDlgDisplayStretch() != nullptr; }, 10));
  QCoreApplication::processEvents();
  const QImage after = GrabWindowToPng(*viewer, (dir_ / "viewer_stretched.png").string());
  const QRect middle(origin.x() + w / 4, origin.y() + h / 3, w / 3, h / 4);
  EXPECT_GT(std::abs(MeanGrey(after, middle) - MeanGrey(before, middle)), 5)
      << MeanGrey(before, middle) << " " << MeanGrey(after, middle);
  MyWindowController* stretch = norvex().getWindow("WndDisplayStretch");
  ASSERT_NE(stretch, nullptr);
  const QImage stretchGrab = GrabWindowToPng(*stretch, (dir_ / "display_stretch.png").string());
  EXPECT_GT(stretchGrab.width(), 200);
  EXPECT_EQ(alerts_.Count(), 0u);
}

}  // namespace
}  // namespace windowtest
