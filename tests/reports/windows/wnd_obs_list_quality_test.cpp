// The observation list window's Observations menu in the program: the quality analysis opens its
// progress window and gets past the existing-observations object to its next check, and the
// confirmed-link items refuse while the link results are not there yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "core/windows/wnd_progress_residuals.h"
#include "orbits/settings_find_orb.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"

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

TEST_F(ObsListQualityMenuTest, QualityAnalysisFindsTheExistingObservationsObject) {
  const std::string program = appData_.File("find_orb");
  testsupport::WriteBinaryFile(program, "#!/bin/sh\n");
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program));
  testsupport::ScopedReportCatalog catalog(103);
  WndObsListADES* wnd = Open();
  ASSERT_NE(wnd, nullptr);

  ASSERT_TRUE(Invoke(*wnd, "onQualityAnalysis"));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.style, MessageBoxStyle::kYesNo);
  auto* progress = dynamic_cast<WndProgressResiduals*>(norvex().getWindow("WndProgressResiduals"));
  ASSERT_NE(progress, nullptr) << "the progress window opens and stays open";
  // Past the existing-observations check, the program without an observatory profile stops at
  // the next one.
  EXPECT_EQ(GetLastStatusLine(), "AnalyzeQuality(4): Please specify Observatory information (Settings->Observatory)");
  EXPECT_EQ(norvex().getWindow("WndQualityAnalysis"), nullptr);
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*progress, (dir / "progress_residuals.png").string()).width(), 50);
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
