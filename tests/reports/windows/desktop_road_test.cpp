// The desktop road over the bundled sample field with the real main object offscreen, from a fresh
// application-data folder: the sample's star catalogue chosen in Settings > Star Catalog and the
// observatory profile added in Settings > Observatory, the twelve frames added in the image list's
// window, Action > "View Images", Action > "Synthetic Tracker" with the sample override's motion
// grid, mover A's track verified from the navigator, its observations added under the labels typed
// into the label dialog, and both reports generated from the observation list's Report menu. Every
// reported position lies within 0.5" of the sample's truth, astropy gives the reported ADES times,
// and both report files read back to the list's entries. The observations carry catalogue
// magnitudes near the counts injected for the mover and positive, sub-arcsecond rmsRA and rmsDec,
// in the list and in the ADES columns. Each window on the way is grabbed to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "astrometry/windows/wnd_settings_catalog.h"
#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/review/track_navigator_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "controller/windows/settings_catalog_driver.h"
#include "demofield_window_fixture.h"
#include "core/app_data_paths.h"
#include "core/windows/my_window.h"
#include "core/windows/file_chooser.h"
#include "core/windows/placeholder_window_controller.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "reports/ades_psv.h"
#include "reports/mpc80_file.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "reports/windows/wnd_send_report.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_navigator.h"
#include "review/windows/wnd_verify_track.h"
#include "support/demo_settings.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"
#include "support/scoped_env.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "tracking/windows/wnd_config_tracker_adaptive.h"
#include "ui/windows/wnd_observatory_info.h"
#include "ui/windows/wnd_settings_observatory.h"
#include "ui/windows/wnd_time_info.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"
#include "tracking/windows/wnd_min_threshold.h"
#include "ui/windows/wnd_image_manager.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::SamplesDir;

constexpr double kRoadToleranceArcsec = 0.5;
// Aperture photometry of a synthetic mover (about 18 sigma at the peak) against the field's
// catalogue stars.
constexpr double kRoadMagnitudeTolerance = 0.1;
// The astrometric uncertainty of such a mover on a plate of 1.5" pixels.
constexpr double kRoadRmsLimitArcsec = 0.5;

// The texts of one column of a PSV report, in file order; empty when the header lacks it.
std::vector<std::string> ReportColumn(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  std::string line;
  int column = -1;
  bool header = true;
  std::vector<std::string> values;
  auto cells = [](const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string cell;
    while (std::getline(ss, cell, '|')) {
      const size_t a = cell.find_first_not_of(" \r");
      const size_t b = cell.find_last_not_of(" \r");
      out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '!') continue;
    const std::vector<std::string> row = cells(line);
    if (header) {
      header = false;
      for (size_t c = 0; c < row.size(); ++c) {
        if (row[c] == name) column = static_cast<int>(c);
      }
      if (column < 0) return {};
      continue;
    }
    if (column < static_cast<int>(row.size())) values.push_back(row[column]);
  }
  return values;
}

class DesktopRoadTest : public DemofieldWindowTest {
 protected:
  void SetUp() override {
    DemofieldWindowTest::SetUp();
    if (HasFatalFailure()) return;
    frames_ = testsupport::CopyDemoFieldFrames(dir_.path());
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 120);
    FileChooser::setPanelRunner(nullptr);
    norvex().setMainMenu(nullptr, nullptr);
    menuBar_.reset();
    core().ShowCatalogWindow("WndVerifyTrack", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    DemofieldWindowTest::TearDown();
  }
  void Choose(const char* menu, const char* title) {
    QAction* item = FindMenuItem(*menuBar_, menu, title);
    ASSERT_NE(item, nullptr) << title;
    item->trigger();
  }
  void Grab(MyWindowController* wnd, const char* name) {
    ASSERT_NE(wnd, nullptr) << name;
    EXPECT_GT(GrabWindowToPng(*wnd, (pngs_ / name).string()).width(), 100) << name;
  }
  // The tracker's two modal windows: the threshold confirmed, the motion grid of the sample's
  // override (image shift of one pixel) confirmed once counted.
  void ScriptTrackerWindows() {
    auto* poll = new QTimer(menuBar_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = dynamic_cast<MyWindow*>(top);
        auto* threshold = w ? dynamic_cast<WndMinThreshold*>(w->controller()) : nullptr;
        if (threshold && threshold->isModal() && threshold->getReturnCode() == 0 && w->isVisible()) {
          threshold->btnOK()->click();
          return;
        }
        auto* config = w ? dynamic_cast<WndConfigTrackerAdaptive*>(w->controller()) : nullptr;
        if (!config || !config->isModal()) continue;
        if (!config->chkAdjustImgShift()->isChecked()) {
          config->chkAdjustImgShift()->click();
          config->txtStep()->setText("1.0");
          emit config->txtStep()->textEdited("1.0");
          return;
        }
        // Under the sanitizers the search's loops run unvectorised: only the speeds around the
        // sample's movers (3 and 4.2"/min) are searched there.
        if (testsupport::SanitizedBuild() && !config->chkLimitSpeed()->isChecked()) {
          config->chkLimitSpeed()->click();
          for (auto [field, text] : {std::pair{config->txtSpeedStart(), "2.0"}, std::pair{config->txtSpeedStop(), "6.0"}}) {
            field->setText(text);
            emit field->textEdited(text);
          }
          return;
        }
        if (config->IsRefreshRunning() || !config->txtNumVectors()->text().startsWith("Total")) continue;
        poll->stop();
        config->btnOK()->click();
        return;
      }
    });
    poll->start(20);
  }
  // The image list's window with the twelve frames added through List > "Add Images..." and the
  // chooser; null when the window or the frames are missing.
  WndImageManager* AddFramesThroughImageList() {
    norvex().InitImageManager();
    auto* images = dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
    if (images == nullptr) return nullptr;
    FileChooser::setPanelRunner([this](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
      return frames_;
    });
    if (!images->viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled()) return nullptr;
    return PumpUntil([&] { return core().GetImageManagerDlg()->GetCount() == 12; }, 60) ? images : nullptr;
  }
  // The road starts from a fresh application-data folder: the user makes the settings in the
  // windows.
  bool WritesDemoSettings() const override { return false; }
  // Settings > "Star Catalog" from the main menu: the sample's local Gaia EDR3 tree chosen with
  // Browse, then OK.
  void ChooseSampleStarCatalog() {
    const std::string tree = (SamplesDir() / "catalog" / "gaia_edr3").string();
    ASSERT_FALSE(fs::exists(BuildSettingsFilePath(kStarCatalogSettingsName, false))) << "a fresh folder";
    WndSettingsCatalog* wnd = OpenStarCatalogSettings(*menuBar_, core());
    ASSERT_NE(wnd, nullptr) << "Settings > Star Catalog opened no settings window";
    ChooseInCombo(wnd->tab1_ComboCatalog(), kCatalogKindEDR3);
    ASSERT_EQ(BrowseToCatalogFolder(*wnd, kCatalogKindEDR3, tree).size(), 1u);
    ASSERT_EQ(wnd->txtPathLocal(kCatalogKindEDR3)->text().toStdString(), tree);
    wnd->btnOK()->click();
    Flush();
    ASSERT_EQ(core().FindWindow("WndSettingsCatalog"), nullptr)
        << (alerts_.Count() ? alerts_.Alerts().back().request.text : std::string("no alert"));
    SETTINGS_STARCATALOG written;
    ASSERT_TRUE(ReadStarCatalogSettings(&written));
    ASSERT_STREQ(CatalogFolder(written, kCatalogKindEDR3), tree.c_str());
    FileChooser::setPanelRunner(nullptr);
  }
  // Settings > "Observatory": a profile that has applied for its code (the reports carry "XXX"),
  // its time stamps marking the beginning of each exposure as the sample's do, added through the
  // site and details sheets and made active.
  void AddSampleObservatory() {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "Observatory");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* wnd = dynamic_cast<WndSettingsObservatory*>(norvex().getWindow("WndSettingsObservatory"));
    ASSERT_NE(wnd, nullptr) << "Settings > Observatory opened no settings window";
    // Shared with the polls, which outlive this call when a sheet never shows.
    auto siteShown = std::make_shared<bool>(false), detailsShown = std::make_shared<bool>(false);
    DriveModalWhenShown("Observatory Info", [siteShown](QWidget* w) {
      auto* sheet = dynamic_cast<WndObservatoryInfo*>(static_cast<MyWindow*>(w)->controller());
      if (sheet == nullptr) return;
      *siteShown = true;
      sheet->chkCodeApplying()->click();
      sheet->txtObsCode()->setText("XXX");
      sheet->txtObsName()->setText("Norvex demonstration site");
      sheet->txtObsLabel()->setText("Demo");
      sheet->btnNext()->click();
    });
    DriveModalWhenShown("Time Info", [detailsShown](QWidget* w) {
      auto* sheet = dynamic_cast<WndTimeInfo*>(static_cast<MyWindow*>(w)->controller());
      if (sheet == nullptr) return;
      *detailsShown = true;
      sheet->chkBeginning()->click();
      sheet->btnFinished()->click();
    });
    ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onActionAddObservatory")->invokeIfEnabled());
    EXPECT_TRUE(*siteShown);
    EXPECT_TRUE(*detailsShown);
    ASSERT_EQ(wnd->tableObservatories()->rowCount(), 1)
        << (alerts_.Count() ? alerts_.Alerts().back().request.text : std::string("no alert"));
    wnd->tableObservatories()->selectRow(0);
    wnd->performMakeActive();
    ASSERT_EQ(wnd->txtActive()->text().toStdString(), "Demo");
    core().ShowCatalogWindow("WndSettingsObservatory", false);
    Flush();
    // The program takes the active profile on the main thread's next turn.
    bool defined = false;
    ASSERT_TRUE(PumpUntil([&] { return core().GetObservatoryCopy(&defined), defined; }, 10));
    const OBSERVATORY_INFO active = core().GetObservatoryCopy(&defined);
    ASSERT_STREQ(active.mpc_code, "XXX");
    ASSERT_EQ(active.observatory_status, 1);
    ASSERT_EQ(active.date_obs_reference, 0);
  }
  // Records every window that opens as a placeholder ("Not available in this build") while the
  // road runs: its title, once.
  void WatchForPlaceholders() {
    auto* poll = new QTimer(menuBar_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this] { NotePlaceholders(); });
    poll->start(10);
  }
  void NotePlaceholders() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      const auto labels = top->findChildren<QLabel*>();
      if (!std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == kNotAvailableText; })) {
        continue;
      }
      const std::string title = top->windowTitle().toStdString();
      if (std::find(placeholders_.begin(), placeholders_.end(), title) == placeholders_.end()) {
        placeholders_.push_back(title);
      }
    }
  }
  // The row of the navigator whose track lies nearest the mover's pixel in the first frame.
  int NearestRow(const CTrackNavigatorDlg& nav, int mover, double* distance) const {
    const double x = truth_["movers"][mover]["frames"][0]["x"].get<double>();
    const double y = truth_["movers"][mover]["frames"][0]["y"].get<double>();
    int row = -1;
    *distance = 1e9;
    for (size_t r = 0; r < nav.GetRows().size(); ++r) {
      const IMG_TRACK* track = nav.GetRows()[r].track;
      const double d = std::hypot(track->x - x, track->y - y);
      if (d < *distance) {
        *distance = d;
        row = static_cast<int>(r);
      }
    }
    return row;
  }
  double FrameMid(int frame) const { return truth_["movers"][0]["frames"][frame]["mid_exposure_unix"].get<double>(); }
  // Mover A's magnitude over frames first..last: that of the mean counts its stamps added, on the
  // catalogue's scale (G = 25 - 2.5 log10(counts)).
  double TruthMagnitude(int first, int last) const {
    double counts = 0;
    for (int k = first; k <= last; ++k) counts += truth_["movers"][0]["frames"][k]["counts"].get<double>();
    return 25 - 2.5 * std::log10(counts / (last - first + 1));
  }

  // The Center's stand-in for the submission at the end of the road.
  testsupport::HttpsTestServer mpc_{[](const testsupport::HttpRequest&) {
    return testsupport::HttpReply{200, "Submission ID is 2025-01-01T00:00:00.000_0000Road", "text/plain", {}};
  }};
  testsupport::ScopedEnv mpcHost_{"NORVEX_MPC_HOST", mpc_.Host()};
  std::unique_ptr<QMenuBar> menuBar_;
  std::vector<std::string> frames_;
  std::vector<std::string> placeholders_;
};

TEST_F(DesktopRoadTest, SampleFieldToBothReports) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a whole interactive search; the unit tests check each step there");
  ChooseSampleStarCatalog();
  if (HasFatalFailure()) return;
  AddSampleObservatory();
  if (HasFatalFailure()) return;
  // 1. the image list's window, "Add Images..." with the chooser on the twelve frames
  WndImageManager* images = AddFramesThroughImageList();
  ASSERT_NE(images, nullptr);
  Flush();
  Grab(images, "1_image_manager.png");

  // 2. Action > "View Images"
  emit FindTopMenu(*menuBar_, "Action")->aboutToShow();
  Choose("Action", "View Images");
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  Flush();
  Grab(norvex().getWindow("WndImgViewer"), "2_viewer.png");

  // 3. Action > "Synthetic Tracker" ends in the navigator
  ScriptTrackerWindows();
  Choose("Action", "Synthetic Tracker");
  ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndTrackNavigator") != nullptr; }, 900));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 120));
  Flush();
  auto* navWnd = dynamic_cast<WndTrackNavigator*>(norvex().getWindow("WndTrackNavigator"));
  ASSERT_NE(navWnd, nullptr);
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  ASSERT_NE(nav, nullptr);
  ASSERT_GT(navWnd->tableTracks()->rowCount(), 0);
  Grab(navWnd, "3_navigator.png");
  // the run's new image set has no catalogue stars yet
  ASSERT_TRUE(PumpUntil([&] { return !core().IsBusy(); }, 120));
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return core().GetStarCatalog() && core().GetStarCatalog()->HasStars(); }, 60))
      << (alerts_.Count() ? alerts_.Alerts().back().request.text : std::string("no alert"));
  Flush();

  // 4. mover A's row (the track nearest its first truth pixel), Actions > "Verify Tracks"
  const double ax = truth_["movers"][0]["frames"][0]["x"].get<double>();
  const double ay = truth_["movers"][0]["frames"][0]["y"].get<double>();
  int rowA = -1;
  double nearest = 1e9;
  for (size_t r = 0; r < nav->GetRows().size(); ++r) {
    const IMG_TRACK* track = nav->GetRows()[r].track;
    const double d = std::hypot(track->x - ax, track->y - ay);
    if (d < nearest) {
      nearest = d;
      rowA = static_cast<int>(r);
    }
  }
  ASSERT_LT(nearest, 3.0) << "mover A found";
  navWnd->tableTracks()->selectRow(rowA);
  navWnd->performMenuAction("onVerifyTracks");
  Flush();
  auto* verify = dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
  ASSERT_NE(verify, nullptr) << (alerts_.Count() ? alerts_.Alerts().back().request.caption + ": " +
                                                       alerts_.Alerts().back().request.text
                                                 : std::string("no alert"));
  CVerifyTrackDlg* dlg = verify->getDlgVerifyTrack();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
  Grab(verify, "4_verify.png");

  // 5. "Add Observations" with the labels typed into the dialog
  bool labelGrabbed = false;
  DriveModalWhenShown("Label ADES", [&](QWidget* labels) {
    labels->findChild<QLineEdit*>("txtTrack")->setText("DEMOA01");
    labelGrabbed = labels->grab().save(QString::fromStdString((pngs_ / "5_label.png").string()), "PNG");
    FindButtonByText(labels, "OK")->click();
  });
  verify->btnAddADES()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
  EXPECT_TRUE(labelGrabbed);
  auto* listWnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(listWnd, nullptr) << "the observation list's own window";
  CObsListADESDlg* list = listWnd->getDlgObsListADES();
  ASSERT_EQ(list->GetEntries().size(), 3u);
  ASSERT_EQ(listWnd->tableObsADES()->rowCount(), 3);
  Grab(listWnd, "6_obs_list.png");
  for (const ObservationPtr& obs : list->GetEntries()) {
    EXPECT_STREQ(obs->trkSub, "DEMOA01");
    const double mid = (FrameMid(obs->frameFirst) + FrameMid(obs->frameLast)) / 2;
    double ra = 0, dec = 0;
    ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][0]["frames"], mid, &ra, &dec));
    EXPECT_LT(testsupport::SkySeparationArcsec(obs->ra, obs->dec, ra, dec), kRoadToleranceArcsec);
    // Photometry and local astrometry against the catalogue stars.
    EXPECT_EQ(obs->flags & OBS_FLAG_NEVER_REPORT_MAG, 0) << "a catalogue magnitude";
    EXPECT_NEAR(obs->mag, TruthMagnitude(obs->frameFirst, obs->frameLast), kRoadMagnitudeTolerance)
        << "frames " << obs->frameFirst << ".." << obs->frameLast;
    EXPECT_GT(obs->rmsRA, 0);
    EXPECT_LT(obs->rmsRA, kRoadRmsLimitArcsec);
    EXPECT_GT(obs->rmsDec, 0);
    EXPECT_LT(obs->rmsDec, kRoadRmsLimitArcsec);
  }

  // 6. Report > "Generate ADES Report" and "Generate MPC1992 report"; the placeholder people are
  // kept ("No" to the report-parameters question each report asks).
  alerts_.QueueAnswers({1, 1});
  ASSERT_TRUE(listWnd->viewMenuBar()->getMenuItemWithSelector("onGenerateADES")->invokeIfEnabled());
  Flush();
  ASSERT_TRUE(listWnd->viewMenuBar()->getMenuItemWithSelector("onGenerateMPC1992")->invokeIfEnabled());
  Flush();
  const std::string adesPath = GetAppDataDir() + "/observations_ades.txt";
  const std::string mpcPath = GetAppDataDir() + "/observations_mpc1992.txt";
  std::string said;
  for (const auto& alert : alerts_.Alerts()) said += alert.request.caption + ": " + alert.request.text + "\n";
  ASSERT_TRUE(fs::exists(adesPath)) << said;
  ASSERT_TRUE(fs::exists(mpcPath)) << alerts_.Count();
  auto* adesWnd = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
  auto* mpcWnd = dynamic_cast<WndReport*>(norvex().getWindow("WndReport"));
  ASSERT_NE(adesWnd, nullptr);
  ASSERT_NE(mpcWnd, nullptr);
  EXPECT_FALSE(adesWnd->getDlgReportADES()->IsReportEmpty());
  EXPECT_FALSE(mpcWnd->getDlgReport()->IsReportEmpty());
  Grab(adesWnd, "7_report_ades.png");
  Grab(mpcWnd, "8_report_mpc.png");

  // 7. both files read back to the list's entries; every reported position on the truth
  ObsFileLineList ades, mpc;
  ASSERT_TRUE(ReadADESPSVFile(adesPath, ades));
  ASSERT_TRUE(ReadMPC1992File(mpcPath, mpc));
  ASSERT_EQ(ades.size(), 3u);
  ASSERT_EQ(mpc.size(), 3u);
  const std::vector<std::string> obsTimes = ReportColumn(adesPath, "obsTime");
  ASSERT_EQ(obsTimes.size(), 3u);
  const size_t dot = obsTimes[0].find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(obsTimes[0].size() - dot - 2);
  std::vector<std::string> args{std::to_string(decimals)};
  for (int i = 0; i < 3; ++i) {
    const OBSERVATION_ENTRY& obs = *list->GetEntries()[i];
    char mid[64];
    std::snprintf(mid, sizeof mid, "%.6f", (FrameMid(obs.frameFirst) + FrameMid(obs.frameLast)) / 2);
    args.emplace_back(mid);
    double ra = 0, dec = 0;
    ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][0]["frames"], std::atof(mid), &ra, &dec));
    for (const OBS_FILE_LINE* read : {ades[i].get(), mpc[i].get()}) {
      EXPECT_STREQ(read->trkSub, "DEMOA01") << i;
      EXPECT_LT(testsupport::SkySeparationArcsec(read->ra, read->dec, ra, dec), kRoadToleranceArcsec) << i;
      // the report's rounding only: 0.01 s of RA, 0.1" of Dec
      EXPECT_LT(testsupport::SkySeparationArcsec(read->ra, read->dec, obs.ra, obs.dec), 0.16) << i;
      EXPECT_NEAR(read->mag, obs.mag, 0.051) << i;  // printed to 0.1 mag
      EXPECT_NEAR(static_cast<double>(read->unixTime) + (read->second - std::floor(read->second)), std::atof(mid), 1.0)
          << i;
    }
  }
  // The ADES columns carry the list's magnitudes and uncertainties, to their printed precision.
  const std::vector<std::string> mags = ReportColumn(adesPath, "mag");
  const std::vector<std::string> rmsRA = ReportColumn(adesPath, "rmsRA");
  const std::vector<std::string> rmsDec = ReportColumn(adesPath, "rmsDec");
  ASSERT_EQ(mags.size(), 3u);
  ASSERT_EQ(rmsRA.size(), 3u);
  ASSERT_EQ(rmsDec.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const OBSERVATION_ENTRY& obs = *list->GetEntries()[i];
    ASSERT_FALSE(mags[i].empty() || rmsRA[i].empty() || rmsDec[i].empty()) << i;
    EXPECT_NEAR(std::atof(mags[i].c_str()), obs.mag, 0.051) << i;
    EXPECT_NEAR(std::atof(mags[i].c_str()), TruthMagnitude(obs.frameFirst, obs.frameLast), kRoadMagnitudeTolerance + 0.05)
        << i;
    for (const auto& [text, value] : {std::pair{rmsRA[i], obs.rmsRA}, std::pair{rmsDec[i], obs.rmsDec}}) {
      const double printed = std::atof(text.c_str());
      EXPECT_GT(printed, 0) << i << " " << text;
      EXPECT_LT(printed, kRoadRmsLimitArcsec) << i << " " << text;
      EXPECT_NEAR(printed, value, 0.0051) << i << " " << text;
    }
  }
  const platform::ChildResult astropy =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "reports" / "unix_to_isot.py", args);
  ASSERT_TRUE(astropy.exited && astropy.exitStatus == 0) << astropy.out;
  std::stringstream lines(astropy.out);
  for (int i = 0; i < 3; ++i) {
    std::string expected;
    std::getline(lines, expected);
    EXPECT_EQ(obsTimes[i], expected) << "observation " << i;
  }

  // 8. "Send to MPC" from the ADES report window: the Center's stand-in receives the written report
  adesWnd->btnSendToMPC()->click();
  auto* send = dynamic_cast<WndSendReport*>(norvex().getWindow("WndSendReport"));
  ASSERT_NE(send, nullptr);
  send->txtAckEmail()->setText("road@example.org");
  alerts_.QueueAnswers({1});  // "No" to the report-parameters question: the placeholder people stay
  send->btnSend()->click();
  ASSERT_TRUE(PumpUntil([send] { return !send->getDlgSendReport()->IsBusy() && send->btnSend()->isEnabled(); }, 60));
  ASSERT_EQ(mpc_.Requests().size(), 1u);
  const testsupport::HttpRequest sent = mpc_.Requests().back();
  EXPECT_EQ(sent.target, "/submit_psv");
  const auto parts = testsupport::ParseMultipart(sent.headers.at("content-type"), sent.body);
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 4u);
  EXPECT_EQ(parts->back().name, "source");
  EXPECT_EQ(parts->back().data, testsupport::ReadBinaryFile(adesPath)) << "the written report, byte for byte";
  Grab(send, "9_send_report.png");
}


// The review road from the navigator, from a fresh application-data folder: star catalogue chosen
// in Settings > Star Catalog, observatory profile added in Settings > Observatory, the frames
// added, the synthetic tracker run from the menu; selecting each mover's row centres the viewer on the mover,
// Verify Tracks blinks its stacks, Create Observations on both rows adds three observations per
// mover, and the MPC 1992 report holds all six on the truth. No window opens as a placeholder.
TEST_F(DesktopRoadTest, NavigatorRowsToObservationsOfBothMovers) {
  WatchForPlaceholders();
  ChooseSampleStarCatalog();
  if (HasFatalFailure()) return;
  AddSampleObservatory();
  if (HasFatalFailure()) return;
  ASSERT_NE(AddFramesThroughImageList(), nullptr);

  ScriptTrackerWindows();
  emit FindTopMenu(*menuBar_, "Action")->aboutToShow();
  Choose("Action", "Synthetic Tracker");
  ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndTrackNavigator") != nullptr; }, 900));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 120));
  auto* navWnd = dynamic_cast<WndTrackNavigator*>(norvex().getWindow("WndTrackNavigator"));
  ASSERT_NE(navWnd, nullptr);
  CTrackNavigatorDlg* nav = core().GetDlgTrackNavigator();
  ASSERT_NE(nav, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !nav->IsBusy() && !core().IsBusy(); }, 300));
  Flush();

  // File > "Load Star Catalog" from the navigator
  navWnd->performMenuAction("onLoadStarCatalog");
  ASSERT_TRUE(PumpUntil([&] { return core().GetStarCatalog()->HasStars() && !core().IsLoadingStarCatalog(); }, 120))
      << (alerts_.Count() ? alerts_.Alerts().back().request.text : std::string("no alert"));
  Flush();

  // Selecting a mover's row centres the viewer on the mover's place in the first frame.
  int rows[2] = {-1, -1};
  for (int mover = 0; mover < 2; ++mover) {
    double distance = 0;
    rows[mover] = NearestRow(*nav, mover, &distance);
    ASSERT_LT(distance, 3.0) << "mover " << mover << " found";
    navWnd->tableTracks()->clearSelection();
    navWnd->tableTracks()->selectRow(rows[mover]);
    Flush();
    CImgViewerDlg* viewer = core().GetImgViewerDlg();
    ASSERT_NE(viewer, nullptr) << "the viewer opens with the selection";
    int cx = 0, cy = 0;
    viewer->GetCenter(&cx, &cy);
    double x = cx, y = cy;
    viewer->DisplayToImage(x, y);
    // The track's place is that at the reference image's time stamp (the start of its exposure in
    // the sample), on the mover's uniform motion through the truth's mid-exposure pixels.
    const nlohmann::json& frames = truth_["movers"][mover]["frames"];
    const double f = (core().GetImage(0)->GetObsTime() - frames[0]["mid_exposure_unix"].get<double>()) /
                     (frames[1]["mid_exposure_unix"].get<double>() - frames[0]["mid_exposure_unix"].get<double>());
    const double tx = frames[0]["x"].get<double>() + f * (frames[1]["x"].get<double>() - frames[0]["x"].get<double>());
    const double ty = frames[0]["y"].get<double>() + f * (frames[1]["y"].get<double>() - frames[0]["y"].get<double>());
    EXPECT_LE(std::hypot(x - tx, y - ty), 1.0)
        << "mover " << mover << ": viewer at (" << x << ", " << y << "), truth (" << tx << ", " << ty << ")";
  }

  // The CSV export's flux columns: aperture 2 (5.2 px) on each mover's motion stack holds about
  // the counts its stamps added.
  {
    AppCoreTrackNavigatorHost host;
    const TrackFluxMeasure measure = host.GetFluxMeasure();
    ASSERT_TRUE(measure);
    for (int mover = 0; mover < 2; ++mover) {
      double counts = 0;
      for (const auto& frame : truth_["movers"][mover]["frames"]) counts += frame["counts"].get<double>();
      counts /= static_cast<double>(truth_["movers"][mover]["frames"].size());
      double flux = 0, snr = 0;
      ASSERT_TRUE(measure(*nav->GetRows()[rows[mover]].track, 2, &flux, &snr)) << mover;
      EXPECT_NEAR(flux, counts, 0.1 * counts) << "mover " << mover;
      EXPECT_GT(snr, 10) << "mover " << mover;
    }
  }

  // Actions > "Verify Tracks" on mover A's row
  navWnd->tableTracks()->clearSelection();
  navWnd->tableTracks()->selectRow(rows[0]);
  navWnd->performMenuAction("onVerifyTracks");
  Flush();
  auto* verify = dynamic_cast<WndVerifyTrack*>(core().FindWindow("WndVerifyTrack"));
  ASSERT_NE(verify, nullptr) << (alerts_.Count() ? alerts_.Alerts().back().request.text : std::string("no alert"));
  CVerifyTrackDlg* dlg = verify->getDlgVerifyTrack();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && !dlg->IsBusyShown(); }, 120));
  ASSERT_NE(core().GetDlgBlinkStacks(), nullptr);
  EXPECT_EQ(core().GetDlgBlinkStacks()->GetStackCount(), 3);

  // "Create Observations" on both rows
  navWnd->tableTracks()->clearSelection();
  navWnd->tableTracks()->setSelectionMode(QAbstractItemView::MultiSelection);
  navWnd->tableTracks()->selectRow(rows[0]);
  navWnd->tableTracks()->selectRow(rows[1]);
  ASSERT_EQ(nav->GetSelectedRows().size(), 2u);
  QAction* create = nullptr;
  for (QAction* action : navWnd->contextMenu()->actions()) {
    if (action->text() == "Create Observations") create = action;
  }
  ASSERT_NE(create, nullptr);
  create->trigger();
  ASSERT_TRUE(PumpUntil([&] { return !nav->IsCreatingObservations(); }, 300));
  Flush();
  auto* listWnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(listWnd, nullptr) << "the observation list's own window";
  CObsListADESDlg* list = listWnd->getDlgObsListADES();
  ASSERT_EQ(list->GetEntries().size(), 6u);
  EXPECT_EQ(listWnd->tableObsADES()->rowCount(), 6);
  int perMover[2] = {0, 0};
  for (const ObservationPtr& obs : list->GetEntries()) {
    const double mid = (FrameMid(obs->frameFirst) + FrameMid(obs->frameLast)) / 2;
    double best = 1e9;
    int mover = -1;
    for (int m = 0; m < 2; ++m) {
      double ra = 0, dec = 0;
      ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][m]["frames"], mid, &ra, &dec));
      const double d = testsupport::SkySeparationArcsec(obs->ra, obs->dec, ra, dec);
      if (d < best) {
        best = d;
        mover = m;
      }
    }
    EXPECT_LT(best, kRoadToleranceArcsec) << obs->trkSub;
    ++perMover[mover];
  }
  EXPECT_EQ(perMover[0], 3);
  EXPECT_EQ(perMover[1], 3);

  // Report > "Generate MPC1992 report": every line on its mover's truth ("No" to the
  // report-parameters question)
  alerts_.QueueAnswers({1});
  ASSERT_TRUE(listWnd->viewMenuBar()->getMenuItemWithSelector("onGenerateMPC1992")->invokeIfEnabled());
  Flush();
  const std::string mpcPath = GetAppDataDir() + "/observations_mpc1992.txt";
  ObsFileLineList mpc;
  ASSERT_TRUE(ReadMPC1992File(mpcPath, mpc));
  ASSERT_EQ(mpc.size(), 6u);
  for (const auto& line : mpc) {
    const double unix = static_cast<double>(line->unixTime) + (line->second - std::floor(line->second));
    double best = 1e9;
    for (int m = 0; m < 2; ++m) {
      double ra = 0, dec = 0;
      ASSERT_TRUE(testsupport::MoverSkyAt(truth_["movers"][m]["frames"], unix, &ra, &dec));
      best = std::min(best, testsupport::SkySeparationArcsec(line->ra, line->dec, ra, dec));
    }
    EXPECT_LT(best, kRoadToleranceArcsec) << line->trkSub;
  }

  NotePlaceholders();
  for (MyWindow* window : norvex().getArrWindows()) {
    const auto labels = window->findChildren<QLabel*>();
    EXPECT_FALSE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == kNotAvailableText; }))
        << window->windowTitle().toStdString();
  }
  EXPECT_TRUE(placeholders_.empty()) << placeholders_.front();
}

}  // namespace
}  // namespace windowtest
