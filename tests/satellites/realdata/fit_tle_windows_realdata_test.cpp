// The TLE fitting windows over independent observations: two ISS passes one revolution apart from
// python3-sgp4 and ERFA in the IOD report window. A copy of the ISS TLE with its mean anomaly
// 0.6 degrees and its mean motion 0.004 rev/day low is searched on a 41 x 41 grid and refined;
// the same lines written 0.5 s late give that time offset.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/tle_record.h"
#include "satellites/windows/wnd_fit_tle_custom.h"
#include "satellites/windows/wnd_fit_tle_evaluate.h"
#include "satellites/windows/wnd_fit_tle_refine.h"
#include "support/erfa_iss_iod_lines.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// TLE_RECORD holds the mean motion in radians per minute; this factor turns it into revolutions
// per day. For example 0.0676 rad/min times 229.18 is about 15.49 rev/day.
constexpr double kFitRealRevsPerDay = 1440 / (2 * 3.14159265358979323846);
constexpr double kFitRealDeg = 180 / 3.14159265358979323846;

// OpenPasses has to succeed before a test uses anything else here: it fills passes_, from which
// OffCopyLine2 and the pasted TLEs are built, and real_, the elements that results are compared
// with.
class FitTLEWindowsRealData : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // This must come before OpenPasses, which shows the window under this name and then asks for
    // its CReportIODDlg.
    norvex().windowClasses().Register("WndReportIOD", Factory<LogicProbeController<CReportIODDlg>>());
  }
  // The report window with the two passes; false when the reference could not be made.
  bool OpenPasses(bool late = false) {
    passes_ = testsupport::ErfaIssTwoPasses();
    // Both passes together have 12 lines. Any other number ends the setup before a window is
    // opened.
    if (passes_.iodLines.size() != 12) return false;
    if (late) {
      // Every time ends in .125 s: written as .625 s, the lines are 0.5 s late.
      for (std::string& line : passes_.iodLines) {
        // Half a second added to .125 gives .625 with no carry into the seconds, so exchanging
        // three digits is enough. A line with other milliseconds would need its whole time
        // rewritten and is refused.
        if (line.substr(37, 3) != "125") return false;
        line.replace(37, 3, "625");
      }
    }
    core().ShowCatalogWindow("WndReportIOD", true);
    Flush();
    CReportIODDlg* report = core().WindowLogic<CReportIODDlg>("WndReportIOD");
    if (report == nullptr) return false;
    report->SetReportText(testsupport::IODReportText(passes_.stationLine, passes_.iodLines));
    return ParseTLE(passes_.tleLine1, passes_.tleLine2, &real_) == 0;
  }
  // Line 2 with the mean anomaly 0.6 degrees and the mean motion 0.004 rev/day lower.
  std::string OffCopyLine2() const {
    std::string line2 = passes_.tleLine2;
    char field[16];
    // The width of 8 equals the length of the field cut out at offset 43, so the columns after it
    // stay where ParseTLE expects them.
    std::snprintf(field, sizeof field, "%8.4f", std::atof(line2.substr(43, 8).c_str()) - 0.6);
    line2.replace(43, 8, field);
    // The same holds for 11 characters at offset 52: 15.49390000 becomes 15.48990000. The checksum
    // digit at the end of the line is left as it was.
    std::snprintf(field, sizeof field, "%11.8f", std::atof(line2.substr(52, 11).c_str()) - 0.004);
    line2.replace(52, 11, field);
    return line2;
  }
  // Gives null when the window is missing or is of another class, so callers assert on the result
  // before using it.
  template <class T>
  T* Open(const char* name) {
    core().ShowCatalogWindow(name, true);
    Flush();
    return dynamic_cast<T*>(norvex().getWindow(name));
  }
  // Reads the number after the last "label[" in the log; strtod stops at the closing bracket. With
  // the label "MeanAnom=", the text "MeanAnom=[12.5]" gives 12.5. A missing label gives NaN, which
  // fails every NEAR, LT and GT check, so an absent line cannot pass unnoticed.
  static double LoggedValue(const std::string& log, const std::string& label) {
    const size_t at = log.rfind(label + "[");
    if (at == std::string::npos) return std::nan("");
    return std::strtod(log.c_str() + at + label.size() + 1, nullptr);
  }

  testsupport::ErfaIssObservations passes_;
  TLE_RECORD real_{};
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(FitTLEWindowsRealData, GridSearchFindsTheRealMeanAnomalyAndMeanMotion) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_TRUE(OpenPasses());
  auto* wnd = Open<WndFitTLECustom>("WndFitTLECustom");
  ASSERT_NE(wnd, nullptr);
  CFitTLECustomDlg* dlg = wnd->getDlgFitTLECustom();
  wnd->txtInputTLE()->setPlainText(QString::fromStdString(passes_.tleLine1 + "\n" + OffCopyLine2()));
  wnd->btnSyncTLE()->click();
  ASSERT_TRUE(dlg->IsSynced());
  // A click toggles the box, so this takes four elements out of the search and leaves the mean
  // anomaly and mean motion. The count of 41 x 41 = 1681 below confirms it.
  for (int k : {kFitIncl, kFitRAAN, kFitEcc, kFitArgPeri}) wnd->chk(k)->click();
  wnd->txtRng(kFitMeanAnom)->setText("2");
  wnd->txtSteps(kFitMeanAnom)->setText("41");
  wnd->txtRng(kFitRevsDay)->setText("0.02");
  wnd->txtSteps(kFitRevsDay)->setText("41");
  // In Qt setText does not emit textEdited, so the signal is sent by hand, as typing would do,
  // before the iteration count is read.
  Q_EMIT wnd->txtSteps(kFitRevsDay)->textEdited("41");
  EXPECT_EQ(wnd->txtIterations()->text(), "1681");
  wnd->btnStart()->click();
  // The search goes on after the click returns. The log is read only once it has ended.
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsRunning(); }, 120));
  Flush();
  const std::string log = wnd->txtOutput()->text();
  const double meanAnomaly = LoggedValue(log, "MeanAnom=");
  const double revsPerDay = LoggedValue(log, " RevsDay=");
  // The tolerances are 2 * 2 / 41 = 0.098 degrees and 2 * 0.02 / 41 = 0.00098 rev/day, well below
  // the 0.6 and 0.004 by which the input is off, so handing back the input would fail.
  EXPECT_NEAR(meanAnomaly, real_.mean_anomaly * kFitRealDeg, 2 * 2.0 / 41) << log;
  EXPECT_NEAR(revsPerDay, real_.mean_motion * kFitRealRevsPerDay, 2 * 0.02 / 41) << log;
  EXPECT_LT(LoggedValue(log, " RMSE of Current Search="), LoggedValue(log, "      RMSE of Input TLE=")) << log;
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(FitTLEWindowsRealData, RefinementOfTheOffCopyReachesTheObservations) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_TRUE(OpenPasses());
  auto* wnd = Open<WndFitTLERefine>("WndFitTLERefine");
  ASSERT_NE(wnd, nullptr);
  CFitTLERefineDlg* dlg = wnd->getDlgFitTLERefine();
  wnd->txtInput()->setPlainText(QString::fromStdString("0 ISS\n" + passes_.tleLine1 + "\n" + OffCopyLine2()));
  wnd->btnStart()->click();
  Flush();
  const std::string log = wnd->txtOutput()->text();
  ASSERT_TRUE(wnd->btnCopy()->isEnabled()) << log;
  EXPECT_GT(LoggedValue(log, "Current RMSE="), 0.1) << log;
  // "RMSE=" is also the tail of "Current RMSE=", but the last match in the log is taken, which is
  // the value reached at the end of the refinement.
  EXPECT_LT(LoggedValue(log, "RMSE="), 0.006) << log;
  TLE_RECORD refined{};
  ASSERT_EQ(ParseTLE(dlg->RefinedLine1(), dlg->RefinedLine2(), &refined), 0);
  // The input was 0.004 rev/day low, so at least three quarters of that error must be gone.
  EXPECT_NEAR(refined.mean_motion * kFitRealRevsPerDay, real_.mean_motion * kFitRealRevsPerDay, 0.001);
  wnd->btnCopy()->click();
  Flush();
  CTLEPropagatorDlg* store = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->Items().size(), 1u);
  EXPECT_STREQ(store->Items()[0].name, "REFINED_TLE");
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(FitTLEWindowsRealData, LinesWrittenHalfASecondLateGiveThatOffset) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_TRUE(OpenPasses(true));
  auto* wnd = Open<WndFitTLEEvaluate>("WndFitTLEEvaluate");
  ASSERT_NE(wnd, nullptr);
  wnd->txtInput()->setPlainText(QString::fromStdString(passes_.tleLine1 + "\n" + passes_.tleLine2));
  wnd->btnFindTimeOffset()->click();
  Flush();
  const std::string log = wnd->txtOutput()->text();
  // The lines carry times 0.5 s after the real ones, so the offset that brings them back to the
  // orbit is negative.
  EXPECT_NEAR(LoggedValue(log, "Found time offset="), -0.5, 0.01) << log;
  // With the offset the residuals fall below those at the written times.
  const size_t second = log.find("------ With time offset=[");
  ASSERT_NE(second, std::string::npos) << log;
  // The whole log yields its last overall RMSE, the one with the offset; the part cut off before
  // the second heading yields the one without it.
  EXPECT_LT(LoggedValue(log, "Overall RMSE="), LoggedValue(log.substr(0, second), "Overall RMSE=")) << log;
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

}  // namespace
}  // namespace windowtest
