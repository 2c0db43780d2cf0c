// Initial TLE - Single Range in the program over the three real IOD files: either an orbit above
// the Earth whose residuals against the report's lines are shown and which the refinement starts
// from, or a refusal with its message and nothing stored.
#include <gtest/gtest.h>

#include <string>

#include "controller/app_core.h"
#include "core/windows/my_text_view.h"
#include "satellites/initial_tle.h"
#include "satellites/iod_text.h"
#include "satellites/sites_list.h"
#include "satellites/tle_orbit_check.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/tle_record.h"
#include "satellites/windows/report_iod_window_test.h"
#include "satellites/windows/wnd_fit_tle_evaluate.h"
#include "satellites/windows/wnd_fit_tle_refine.h"
#include "satellites/windows/wnd_report_iod.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class InitialTLEProgramRealData : public ReportIODWindowTest {
 protected:
  void SetUp() override {
    ReportIODWindowTest::SetUp();
    if (testsupport::SharedDataDir().empty()) return;
    testsupport::WriteBinaryFile(GetSitesFilePath(), testsupport::ReadBinaryFile(testsupport::SharedDataDir() /
                                                                                "iod/sat_tracking_sites.txt"));
  }
  // Opens the IOD report window with the file's lines and chooses Initial TLE - Single Range.
  WndReportIOD* GenerateFrom(const std::string& file) {
    WndReportIOD* wnd = OpenFromMenu();
    if (wnd == nullptr) return nullptr;
    wnd->txtContents()->setPlainText(
        QString::fromStdString(testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "iod" / file)));
    if (!Choose(*wnd, "onGenerateInitialTLE")) return nullptr;
    Flush();
    return wnd;
  }
  size_t StoredTLEs() const {
    const auto* p = g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
    return p != nullptr ? p->Rows().size() : 0;
  }
};

TEST_F(InitialTLEProgramRealData, OnePassGivesAnOrbitAboveTheEarthWithItsResiduals) {
  NORVEX_REQUIRE_SHARED_DATA();
  struct Case {
    const char* file;
    size_t lines;
    const char* name;    // the designation as the lines write it
    const char* line1;   // the start of the TLE's line 1
  };
  for (const Case& c : {Case{"21799_91076C_site4172_20180722.iod", 8, "91 076C", "1 21799U 91076C   18203."},
                        Case{"25544_ISS_site4353_20160720.iod", 6, "98 067A", "1 25544U 98067A   16202."}}) {
    SCOPED_TRACE(c.file);
    const size_t stored = StoredTLEs();
    WndReportIOD* report = GenerateFrom(c.file);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
    EXPECT_EQ(StoredTLEs(), stored + 1);
    const auto* propagator = g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
    ASSERT_NE(propagator, nullptr);
    EXPECT_EQ(propagator->Rows().back().name, c.name);

    // The evaluation window shows the new TLE against every line of the report.
    auto* evaluate = dynamic_cast<WndFitTLEEvaluate*>(norvex().getWindow("WndFitTLEEvaluate"));
    ASSERT_NE(evaluate, nullptr);
    const std::string tle = evaluate->GetInputTLE();
    std::string line1, line2;
    ASSERT_TRUE(ExtractTLELines(tle, &line1, &line2)) << tle;
    EXPECT_EQ(line1.rfind(c.line1, 0), 0u) << line1;
    EXPECT_EQ(tle.rfind(std::string("0 ") + c.name, 0), 0u) << tle;
    TLE_RECORD record{};
    ASSERT_GE(ParseTLE(line1, line2, &record), 0);
    EXPECT_EQ(NonPhysicalOrbitReason(record), "");
    EXPECT_GT(PerigeeHeightKm(record), 100);
    Flush();
    const std::string log = evaluate->txtOutput()->toPlainText().toStdString();
    EXPECT_EQ(CountOf(log, "Overall RMSE=["), 1u) << log;
    EXPECT_EQ(CountOf(log, ",   ["), c.lines) << log;
    EXPECT_NE(log.find("Refine TLE - Automatic"), std::string::npos) << log;

    // The refinement opened from the report window's menu starts from it.
    ASSERT_TRUE(Choose(*report, "onRefineExistingTLE"));
    Flush();
    auto* refine = dynamic_cast<WndFitTLERefine*>(norvex().getWindow("WndFitTLERefine"));
    ASSERT_NE(refine, nullptr);
    EXPECT_EQ(refine->GetInputTLE(), tle);
    for (const char* name : {"WndFitTLERefine", "WndFitTLEEvaluate", "WndReportIOD"})
      g_pAppCore->ShowCatalogWindow(name, false);
    Flush();
  }
}

TEST_F(InitialTLEProgramRealData, TwoPassesGiveAnOrbitInsideTheEarthThatIsRefused) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The earliest, second and latest of 23908's 15 lines span two passes 1 h 44 min apart: the
  // circular first guess puts the perigee 2838 km inside the Earth.
  ASSERT_NE(GenerateFrom("23908_96029C_site4171_20200316.iod"), nullptr);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: GenerateTLE: The elements are not an orbit around the Earth (perigee 2838 km below the Earth's "
            "surface).\r\nTry the observations of one pass, or a different observation timespan.");
  EXPECT_EQ(StoredTLEs(), 0u);
  EXPECT_EQ(norvex().getWindow("WndFitTLEEvaluate"), nullptr);

  // The same elements pasted into the refinement: fitted to all 15 lines they go to 26.8 revolutions
  // a day, still inside the Earth, and are not offered to the store.
  const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    const std::string text =
        testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "iod/23908_96029C_site4171_20200316.iod");
    ForEachTextLine(text, [&](std::string_view line) { out.emplace_back(line); });
    return out;
  }();
  ASSERT_EQ(lines.size(), 15u);
  std::string line1, line2;
  ASSERT_EQ(ComputeInitialTLE(lines[0], lines[1], &lines[14], "4171 CB   52.8344    6.3785     10", &line1, &line2, 0, 0),
            kInitialTLEOk);
  ASSERT_TRUE(Choose(*dynamic_cast<WndReportIOD*>(norvex().getWindow("WndReportIOD")), "onRefineExistingTLE"));
  Flush();
  auto* refine = dynamic_cast<WndFitTLERefine*>(norvex().getWindow("WndFitTLERefine"));
  ASSERT_NE(refine, nullptr);
  refine->SetInputTLE(line1 + "\n" + line2);
  refine->btnStart()->click();
  Flush();
  const std::string log = refine->txtOutput()->toPlainText().toStdString();
  EXPECT_NE(log.find("------ Best RMSE ------"), std::string::npos) << log;
  EXPECT_NE(log.find("Error: The refined TLE is not an orbit around the Earth (perigee 4342 km below the Earth's "
                     "surface); it is not offered to the TLE store."),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("---- Refined TLE ----"), std::string::npos) << log;
  EXPECT_FALSE(refine->btnCopy()->isEnabled());
}

}  // namespace
}  // namespace windowtest
