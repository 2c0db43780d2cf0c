// The GNSS check through the program, offscreen: the IOD report's check fills the report window
// the controller opens, a later check shows its own report, the window without a report or with
// an empty one, and the satellite matching of the report's pair in the fast-mover results.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "controller/app_core.h"
#include "controller/satellites/report_iod_host.h"
#include "controller/windows/norvex_fixture.h"
#include "core/status_log.h"
#include "core/windows/my_text_view.h"
#include "satellites/plot_sat_gnss_dlg.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"
#include "satellites/windows/wnd_plot_sat_gnss.h"
#include "orbits/findorb_exchange.h"
#include "review/fast_tracker_results_dlg.h"
#include "support/artsat_match_answer.h"
#include "support/artsat_query_harness.h"
#include "support/artsat_texts_entry.h"
#include "support/compute_service_stand_in.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"

namespace windowtest {
namespace {

constexpr const char* kGnssReportText =
    "------ Station ------\r\n4171 XX   52.834400    6.378500   10  Observer\r\n------ IOD Lines ------\r\n"
    "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S\r\n"
    "23908 96 029C   4171 E 20200316192214555 17 25 1216076+260652 37 S\r\n";

// The program's host, with an answer of the test in place of the computation service.
class AnsweringReportIODHost : public AppCoreReportIODHost {
 public:
  ArtSatQueryRunner OnlineQueryRunner() override {
    const std::string cross = crossTrack;
    return [cross](ARTSAT_QUERY& query) {
      query.results.push_back(testsupport::ArtSatTextsEntry("GPS BIIR-2  (PRN 13)", "1 24876U", "2 24876"));
      query.results.push_back(testsupport::ArtSatTextsEntry("1", cross.c_str(), "-0.25"));
      return true;
    };
  }
  std::string crossTrack = "0.5";
};

class WndPlotSatGNSSTest : public NorvexTest {
 protected:
  WndPlotSatGNSS* Window() { return dynamic_cast<WndPlotSatGNSS*>(norvex().getWindow("WndPlotSatGNSS")); }
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndPlotSatGNSSTest, TheCheckShowsItsReport) {
  AnsweringReportIODHost host;
  CReportIODDlg report(&host);
  report.SetReportText(kGnssReportText);
  report.CheckGNSSObservations();
  ASSERT_TRUE(PumpUntil([&] { return Window() != nullptr && !report.IsQueryBusy(); }, 30));
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  WndPlotSatGNSS* wnd = Window();
  ASSERT_NE(wnd->getDlgPlotSatGNSS(), nullptr) << "the report window, not a placeholder";
  EXPECT_EQ(core().WindowLogic<CPlotSatGNSSDlg>("WndPlotSatGNSS"), wnd->getDlgPlotSatGNSS());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat_gnss");
  Flush();
  const std::string file = testsupport::ReadBinaryFile(GetGNSSCheckFilePath());
  EXPECT_NE(file.find("\r\n   0.5000    |    -0.2500    |  [GPS BIIR-2  (PRN 13)] [1 24876U] [2 24876]\r\n"),
            std::string::npos)
      << file;
  // The view shows the file as written, each CR LF one line break.
  std::string shown = file;
  for (size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at)) shown.erase(at, 1);
  EXPECT_EQ(wnd->txtOutput()->text(), shown);
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_gnss.png"));
  EXPECT_GT(image.width(), 100);

  // A second check shows its own report.
  host.crossTrack = "1.75";
  report.CheckGNSSObservations();
  ASSERT_TRUE(PumpUntil([&] { return !report.IsQueryBusy(); }, 30));
  Flush();
  ASSERT_NE(Window(), nullptr);
  EXPECT_NE(Window()->txtOutput()->text().find("   1.7500    |"), std::string::npos) << Window()->txtOutput()->text();
  core().ShowCatalogWindow("WndPlotSatGNSS", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CPlotSatGNSSDlg>("WndPlotSatGNSS"), nullptr);
}

TEST_F(WndPlotSatGNSSTest, MissingAndEmptyReports) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) testsupport::WriteBinaryFile(GetGNSSCheckFilePath(), "");
    core().ShowCatalogWindow("WndPlotSatGNSS", true);
    Flush();
    ASSERT_NE(Window(), nullptr);
    ASSERT_NE(Window()->getDlgPlotSatGNSS(), nullptr);
    EXPECT_EQ(Window()->txtOutput()->text(), "");
    core().ShowCatalogWindow("WndPlotSatGNSS", false);
    Flush();
  }
}

TEST_F(WndPlotSatGNSSTest, MatchingHandsTheReportsPairToTheFastMoverResults) {
  // The satellite match of the pair asks the loopback service, which knows no satellite here.
  testsupport::ComputeServiceStandIn service;
  testsupport::ScopedEnv serviceHost(kFindOrbHostVariable, service.Host());
  service.SetResult(testsupport::ComputeResultFile(700, {testsupport::ArtSatMatchBlock({})}));
  std::string error;
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;
  AppCoreReportIODHost host;
  CReportIODDlg report(&host);
  report.SetReportText(kGnssReportText);
  report.FindMatchingArtSat();
  Flush();
  ASSERT_NE(norvex().getWindow("WndFastTrackerResults"), nullptr);
  CFastTrackerResultsDlg* results = core().WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults");
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !results->IsSatelliteMatchBusy(); }, 60));
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  // The pair 8.784 s apart from station 4171, as the user's own track.
  ASSERT_EQ(core().GetFastTracks().size(), 1u);
  const FAST_TRACK& track = *core().GetFastTracks()[0];
  EXPECT_EQ(track.hitCount, 2);
  EXPECT_EQ(track.manual, 1);
  EXPECT_EQ(track.satNumber, nullptr);
  EXPECT_TRUE(results->IsCustom());
  double latitude = 0, longitude = 0, height = 0;
  ASSERT_TRUE(results->GetCustomSite(&latitude, &longitude, &height));
  EXPECT_DOUBLE_EQ(latitude, 52.8344);
  EXPECT_DOUBLE_EQ(longitude, 6.3785);
  EXPECT_EQ(results->GetRows().size(), 1u);
  double ra = 0, dec = 0;
  EXPECT_TRUE(results->GetCustomPosition(&ra, &dec));
  EXPECT_DOUBLE_EQ(ra, track.hitRA[0]);
  EXPECT_DOUBLE_EQ(dec, track.hitDec[0]);
  // The query went to the service with the report's site, around its first observation
  // (IOD angle format 1: 12h 16.076m, +26 06.52').
  ASSERT_FALSE(service.UploadedContainer().empty()) << GetLastStatusLine();
  const testsupport::UnpackedContainer unpacked = testsupport::UnpackContainer(service.UploadedContainer(), appData_.File(""));
  ASSERT_EQ(unpacked.files.size(), 5u);
  EXPECT_NE(unpacked.files[0].find("LAT=N 52.8344"), std::string::npos) << unpacked.files[0];
  EXPECT_EQ(unpacked.files[1].substr(0, 31), "101\n1\n184.01900000\n26.10866667\n") << unpacked.files[1];
  core().ShowCatalogWindow("WndFastTrackerResults", false);
  Flush();
}

}  // namespace
}  // namespace windowtest
