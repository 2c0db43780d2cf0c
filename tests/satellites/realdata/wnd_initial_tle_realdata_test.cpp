// The range search window in the program over real observations: two ISS passes one revolution
// apart in the IOD report window, searched with the program's own trial to the end, and the best
// TLE copied into the TLE store.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/file_utils.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/tle_record.h"
#include "satellites/tle_store.h"
#include "satellites/windows/wnd_graph_multi_range.h"
#include "satellites/windows/wnd_initial_tle.h"
#include "support/erfa_iss_iod_lines.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

constexpr double kRevsPerDayOfRadPerMinute = 1440 / (2 * 3.14159265358979323846);

class WndInitialTLERealData : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    norvex().windowClasses().Register("WndReportIOD", Factory<LogicProbeController<CReportIODDlg>>());
  }

  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndInitialTLERealData, TwoIssPassesGiveTheMeanMotionAndCopyStoresTheBestTLE) {
  NORVEX_REQUIRE_SHARED_DATA();
  const testsupport::ErfaIssObservations passes = testsupport::ErfaIssTwoPasses();
  ASSERT_EQ(passes.iodLines.size(), 12u);
  TLE_RECORD real{};
  ASSERT_EQ(ParseTLE(passes.tleLine1, passes.tleLine2, &real), 0);
  const double realRevsPerDay = real.mean_motion * kRevsPerDayOfRadPerMinute;

  core().ShowCatalogWindow("WndReportIOD", true);
  Flush();
  CReportIODDlg* report = core().WindowLogic<CReportIODDlg>("WndReportIOD");
  ASSERT_NE(report, nullptr);
  report->SetReportText(testsupport::IODReportText(passes.stationLine, passes.iodLines));
  core().ShowCatalogWindow("WndInitialTLE", true);
  Flush();
  auto* wnd = dynamic_cast<WndInitialTLE*>(norvex().getWindow("WndInitialTLE"));
  ASSERT_NE(wnd, nullptr);
  CInitialTLEDlg* dlg = wnd->getDlgInitialTLE();
  ASSERT_NE(dlg, nullptr);

  // Trials at 1.055, 1.065 and 1.075 around the ISS's distance of 1.0643 Earth radii: over the
  // default range the 0.01 step passes by the narrow ranges the fit converges from (see
  // multi_range_search_realdata_test.cpp).
  wnd->txtMaxMin()->setText("1.055");
  wnd->txtMaxMax()->setText("1.075");
  wnd->txtMaxStep()->setText("0.010");
  wnd->btnSearch()->click();
  ASSERT_TRUE(dlg->IsBusy());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 60));
  Flush();
  ASSERT_GE(dlg->BestRMSE(), 0);
  EXPECT_TRUE(wnd->btnCopy()->isEnabled());
  TLE_RECORD best{};
  ASSERT_EQ(ParseTLE(dlg->BestLine1(), dlg->BestLine2(), &best), 0) << dlg->BestLine1() << "\n" << dlg->BestLine2();
  EXPECT_NEAR(best.mean_motion * kRevsPerDayOfRadPerMinute, realRevsPerDay, 0.01 * realRevsPerDay)
      << dlg->BestLine1() << "\n" << dlg->BestLine2();
  char bestText[64];
  std::snprintf(bestText, sizeof bestText, "Best RMSE=[%.7f] degrees\n", dlg->BestRMSE());
  const std::string log = wnd->txtOutput()->text();
  EXPECT_NE(log.find(bestText + dlg->BestLine1() + "\n" + dlg->BestLine2()), std::string::npos) << log;
  auto* graph = dynamic_cast<WndGraphMultiRange*>(norvex().getWindow("WndGraphMultiRange"));
  ASSERT_NE(graph, nullptr);
  // The three trials are listed; those below an RMSE of 3 degrees are drawn, the best among them.
  EXPECT_NE(log.find("RMSE (degrees), Range (Earth radii), Ecc, RevsDay\n"), std::string::npos) << log;
  bool bestDrawn = false;
  for (const MULTI_RANGE_POINT& p : graph->viewMultiRange()->getViewMultiRange()->Points())
    bestDrawn = bestDrawn || (p.rmse == dlg->BestRMSE() && std::fabs(p.range - 1.065) < 1e-9);
  EXPECT_TRUE(bestDrawn);

  // Copy opens the store window and adds the best TLE under the name "0 ZEZU_TLE".
  ASSERT_EQ(core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"), nullptr);
  wnd->btnCopy()->click();
  Flush();
  CTLEPropagatorDlg* store = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->Items().size(), 1u);
  const MY_TLE_LIST_ITEM& item = store->Items()[0];
  EXPECT_STREQ(item.name, "ZEZU_TLE");
  std::string stored;
  ASSERT_TRUE(ReadTextFile(GetTLEFilePath(item.store_id), stored));
  EXPECT_EQ(stored, TLEFileText("0 ZEZU_TLE", dlg->BestLine1(), dlg->BestLine2()));
  EXPECT_STREQ(item.catalogue_number, "25544");
  EXPECT_NEAR(item.mean_motion, best.mean_motion * kRevsPerDayOfRadPerMinute, 1e-7);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

}  // namespace
}  // namespace windowtest
