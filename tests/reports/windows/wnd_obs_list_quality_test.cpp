// The observation list window's Observations menu in the program: the quality analysis downloads
// the track's published observations from a loopback HTTPS stand-in, fits them with the stand-in
// orbit program and opens the quality analysis window over the residuals; the confirmed-link items
// refuse while the link results are not there yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "core/windows/wnd_progress_residuals.h"
#include "orbits/settings_find_orb.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_fixtures.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "support/file_bytes.h"
#include "support/active_observatory.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"
#include "published_observations_fixture.h"

namespace windowtest {
namespace {

class ObsListQualityMenuTest : public NorvexTest {
 protected:
  WndObsListADES* Open() {
    core().ShowObsListADES();
    auto* wnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
    if (wnd == nullptr) return nullptr;
    OBSERVATION_ENTRY e{};
    std::strcpy(e.trkSub, "TA");
    e.timeFirst = e.timeLast = 1.7e9;
    e.motionX0 = e.motionY0 = kNoMotion;
    wnd->getDlgObsListADES()->SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)), 0);
    return wnd;
  }
  bool Invoke(WndObsListADES& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item && item->invokeIfEnabled();
  }
  testsupport::RecordingMessageBox boxes_;
};

TEST_F(ObsListQualityMenuTest, QualityAnalysisFitsEachTrackAndOpensItsResult) {
  // The published observations of 2016 SK99: one from 703, and one of the observer's own (G96, the
  // track's first time) that the analysis leaves out of the fit.
  PublishedObservationsHost hosts(PublishedReplies{
      {"/db/obs?o=2016%20SK99",
        "     K16S99K 1C2024 03 01.38496510 20 30.12 +05 06 07.8          19.50GV     703\r\n"
        "     K16S99K 1C2024 03 05.04166710 20 31.00 +05 06 07.8          19.50GV     G96\r\n"}});
  testsupport::FindOrbStandIn program;
  program.SetResiduals(
      "own\t2024\t03\t05.041667\t1\tG96\t10 20 30.12\t+05 06 07.8\t0.25\t-0.40\tx\ty\n"
      "pub\t2024\t03\t01.384960\t1\t703\t10 20 30.12\t+05 06 07.8\t1.50\t0.75\tx\ty\n");
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  testsupport::ScopedReportCatalog catalog(103);
  core().ShowObsListADES();
  auto* wnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(wnd, nullptr);
  for (const int minute : {0, 20}) {
    OBSERVATION_ENTRY e = reporttest::Entry("TA", reporttest::March5(1, minute, 0), 18);
    std::strcpy(e.provID, "2016 SK99");
    wnd->getDlgObsListADES()->SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)),
                                          0);
  }

  ASSERT_TRUE(Invoke(*wnd, "onQualityAnalysis"));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.style, MessageBoxStyle::kYesNo);
  auto* progress = dynamic_cast<WndProgressResiduals*>(norvex().getWindow("WndProgressResiduals"));
  ASSERT_NE(progress, nullptr) << "the progress window opens while the analysis runs";
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*progress, (dir / "progress_residuals.png").string()).width(), 50);

  ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndQualityAnalysis") != nullptr; }, 60))
      << GetLastStatusLine();
  EXPECT_TRUE(wnd->getDlgObsListADES()->IsQualityDone());
  EXPECT_EQ(norvex().getWindow("WndProgressResiduals"), nullptr) << "hidden at the end";
  EXPECT_EQ(hosts.ObservationRequests(), std::vector<std::string>{"/db/obs?o=2016%20SK99"});
  // The fit got the 703 observation and the track, all under one designation, without the
  // published copy of the observer's own.
  const std::string sent = testsupport::ReadBinaryFile(std::filesystem::path(program.Folder()) / "zobs.txt");
  size_t lines = 0;
  for (size_t at = sent.find("     K16S99K"); at != std::string::npos; at = sent.find("     K16S99K", at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << sent;
  EXPECT_EQ(sent.find("10 20 31.00"), std::string::npos) << sent;
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("qa_resids.txt")),
            "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
            "0,TA,2024 03 1.38496,10 20 30.12,+05 06 07.8,1.500000,0.750000,703\r\n");
  EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(ObsListQualityMenuTest, ConfirmedLinkItemsRefuseWithoutLinkResults) {
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(Invoke(*wnd, "onApplyConfirmedLinks"));
  ASSERT_TRUE(Invoke(*wnd, "onRemoveUnconfirmed"));
  ASSERT_EQ(boxes_.Count(), 2u);
  for (const auto& alert : boxes_.Alerts()) {
    EXPECT_EQ(alert.request.text,
              "No link results available.\r\nYou may generate links by going to Tools->Identify Linkages.");
  }
  EXPECT_EQ(wnd->getDlgObsListADES()->GetEntries().size(), 1u);
}

}  // namespace
}  // namespace windowtest
