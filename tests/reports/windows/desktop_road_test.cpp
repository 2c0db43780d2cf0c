// The desktop road over the bundled sample field with the real main object offscreen: the twelve
// frames added in the image list's window, Action > "View Images", Action > "Synthetic Tracker"
// with the sample override's motion grid, mover A's track verified from the navigator, its
// observations added under the labels typed into the label dialog, and both reports generated
// from the observation list's Report menu. Every reported position lies within 0.5" of the
// sample's truth, astropy gives the reported ADES times, and both report files read back to the
// list's entries. The observations carry catalogue magnitudes near the counts injected for the
// mover and positive, sub-arcsecond rmsRA and rmsDec, in the list and in the ADES columns. Each
// window on the way is grabbed to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "demofield_window_fixture.h"
#include "core/app_data_paths.h"
#include "core/windows/file_chooser.h"
#include "image/image_manager_dlg.h"
#include "reports/ades_psv.h"
#include "reports/mpc80_file.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "reports/windows/wnd_send_report.h"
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
#include "tracking/windows/wnd_min_threshold.h"
#include "ui/windows/wnd_image_manager.h"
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
        if (config->IsRefreshRunning() || !config->txtNumVectors()->text().startsWith("Total")) continue;
        poll->stop();
        config->btnOK()->click();
        return;
      }
    });
    poll->start(20);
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
};

TEST_F(DesktopRoadTest, SampleFieldToBothReports) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a whole interactive search; the unit tests check each step there");
  // 1. the image list's window, "Add Images..." with the chooser on the twelve frames
  norvex().InitImageManager();
  auto* images = dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
  ASSERT_NE(images, nullptr);
  FileChooser::setPanelRunner([this](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return frames_;
  });
  ASSERT_TRUE(images->viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled());
  ASSERT_TRUE(PumpUntil([&] { return core().GetImageManagerDlg()->GetCount() == 12; }, 60));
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

  // 6. Report > "Generate ADES Report" and "Generate MPC1992 report"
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

}  // namespace
}  // namespace windowtest
