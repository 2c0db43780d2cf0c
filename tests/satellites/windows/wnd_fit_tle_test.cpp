// The TLE fitting windows in the program, offscreen, each opened through its catalogue entry: the
// custom search's field texts, sync, a small search to its end, an abort and a close mid-search;
// the refinement with Copy into the TLE store; the evaluation's table in text order and its
// offset search. Observations are ISS lines of the program's own chain (tests/support).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/file_utils.h"
#include "controller/windows/norvex_fixture.h"
#include "satellites/iod_line.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/tle_record.h"
#include "satellites/windows/wnd_fit_tle_custom.h"
#include "satellites/windows/wnd_fit_tle_evaluate.h"
#include "satellites/windows/wnd_fit_tle_refine.h"
#include "support/iss_pass_iod_lines.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// The ISS lines with the eccentricity field 9900000 (checksum not matching, which is accepted).
const std::string kIssLine2Ecc099 = "2 25544  51.6416 247.4627 9900000 130.5360 325.0288 15.72125391563537";
const char* kIssLine1Other = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";

std::string StationBlock(const std::vector<std::string>& stations) {
  std::string text = "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n";
  for (const std::string& s : stations) text += s + " XX   52.834400    6.378500   10  Observer\r\n";
  return text + "------ IOD Lines ------\r\n";
}

std::string IssReport(int count) {
  std::string text = StationBlock({"4171"});
  for (const std::string& line : testsupport::IssPassIODLines(count)) text += line + "\r\n";
  return text;
}

class WndFitTLETest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    norvex().windowClasses().Register("WndReportIOD", Factory<LogicProbeController<CReportIODDlg>>());
  }
  CReportIODDlg* OpenReport(const std::string& text) {
    core().ShowCatalogWindow("WndReportIOD", true);
    Flush();
    CReportIODDlg* report = core().WindowLogic<CReportIODDlg>("WndReportIOD");
    if (report) report->SetReportText(text);
    return report;
  }
  template <class T>
  T* Open(const char* name) {
    core().ShowCatalogWindow(name, true);
    Flush();
    return dynamic_cast<T*>(norvex().getWindow(name));
  }
  static std::string Log(MyTextView* view) {
    Flush();
    return view->text();
  }
  static void TypeSteps(WndFitTLECustom& wnd, int element, const char* text) {
    wnd.txtSteps(element)->setText(text);
    Q_EMIT wnd.txtSteps(element)->textEdited(text);
  }
  // Only the given elements searched, with reference fields from the sync and these ranges/steps.
  static void SearchOnly(WndFitTLECustom& wnd, CFitTLECustomDlg& dlg, std::vector<int> elements,
                         std::vector<const char*> ranges, std::vector<const char*> steps) {
    for (int k = 0; k < 6; ++k) {
      const bool wanted = std::find(elements.begin(), elements.end(), k) != elements.end();
      if (dlg.Settings().enabled[k] != (wanted ? 1 : 0)) wnd.chk(k)->click();
    }
    for (size_t i = 0; i < elements.size(); ++i) {
      wnd.txtRng(elements[i])->setText(ranges[i]);
      TypeSteps(wnd, elements[i], steps[i]);
    }
  }
  // The number in "label[value]" of the log's last such line; NaN when absent.
  static double LoggedValue(const std::string& log, const std::string& label) {
    const size_t at = log.rfind(label + "[");
    if (at == std::string::npos) return std::nan("");
    return std::strtod(log.c_str() + at + label.size() + 1, nullptr);
  }

  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndFitTLETest, CustomWindowFieldTextsCountsResetsAndSync) {
  auto* wnd = Open<WndFitTLECustom>("WndFitTLECustom");
  ASSERT_NE(wnd, nullptr) << "the custom fit window, not a placeholder";
  CFitTLECustomDlg* dlg = wnd->getDlgFitTLECustom();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CFitTLECustomDlg>("WndFitTLECustom"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fit_tle_custom");
  // Defaults: 40 x 40 x 20 x 360 x 360 x 120 candidates.
  EXPECT_EQ(wnd->txtIterations()->text(), "5e+11");
  EXPECT_EQ(wnd->txtRng(kFitArgPeri)->text(), "360.000000");
  EXPECT_EQ(wnd->txtRef(kFitRevsDay)->text(), "1.000000");
  EXPECT_EQ(wnd->txtSteps(kFitEcc)->text(), "20");
  EXPECT_EQ(wnd->txtProgress()->text(), "Ready.");
  EXPECT_EQ(wnd->btnStart()->text(), "Start");

  const struct {
    const char* steps[6];
    const char* shown;
  } counts[] = {{{"9999", "1", "1", "1", "1", "1"}, "9999"},
                {{"10000", "1", "1", "1", "1", "1"}, "1e+04"},
                {{"12345", "1", "1", "1", "1", "1"}, "1.2e+04"},
                {{"0", "1", "-3", "2", "1", "1"}, "2"}};
  for (const auto& c : counts) {
    for (int k = 0; k < 6; ++k) TypeSteps(*wnd, k, c.steps[k]);
    EXPECT_EQ(wnd->txtIterations()->text(), c.shown);
  }
  EXPECT_EQ(dlg->Settings().steps[0], 1) << "0 is stored as 1";
  EXPECT_EQ(dlg->Settings().steps[2], 1) << "-3 is stored as 1";
  EXPECT_EQ(dlg->Settings().steps[3], 2);
  for (int k = 0; k < 6; ++k) wnd->chk(k)->click();
  EXPECT_EQ(wnd->txtIterations()->text(), "1");
  EXPECT_FALSE(wnd->txtRef(kFitIncl)->isEnabled());
  EXPECT_FALSE(wnd->btnReset(kFitIncl)->isEnabled());
  for (int k = 0; k < 6; ++k) wnd->chk(k)->click();
  EXPECT_TRUE(wnd->btnReset(kFitIncl)->isEnabled());

  // Reset before any sync: all zero, one step.
  for (int k = 0; k < 6; ++k) {
    wnd->btnReset(k)->click();
    EXPECT_EQ(wnd->txtRef(k)->text(), "0.000000") << k;
    EXPECT_EQ(wnd->txtRng(k)->text(), "0.000000") << k;
    EXPECT_EQ(wnd->txtSteps(k)->text(), "1") << k;
  }

  // Errors before a sync.
  wnd->btnStart()->click();
  wnd->btnSyncResult()->click();
  wnd->btnSyncTLE()->click();
  std::string log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Error:\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]:  (1) Please supply an input TLE\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]:  (2) Perform \"Sync from TLE\".\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]: Error: No result available.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]: Error: Please specify an input TLE.\n"), std::string::npos) << log;
  EXPECT_FALSE(dlg->IsSynced());

  // 51.6416 degrees and e 0.99 sync as 51.641600 and 0.980000 (capped); the mean motion in rev/day.
  wnd->txtInputTLE()->setPlainText(QString::fromStdString("ISS\n" + std::string(kIssLine1Other) + "\n" + kIssLine2Ecc099));
  wnd->btnSyncTLE()->click();
  EXPECT_TRUE(dlg->IsSynced());
  EXPECT_EQ(wnd->txtRef(kFitIncl)->text(), "51.641600");
  EXPECT_EQ(wnd->txtRef(kFitRAAN)->text(), "247.462700");
  EXPECT_EQ(wnd->txtRef(kFitEcc)->text(), "0.980000");
  EXPECT_EQ(wnd->txtRef(kFitMeanAnom)->text(), "325.028800");
  EXPECT_EQ(wnd->txtRef(kFitRevsDay)->text(), "15.721254");
  EXPECT_EQ(wnd->txtRng(kFitIncl)->text(), "0.000000") << "ranges stay";

  // Start with a changed input, then with the report window closed.
  wnd->txtInputTLE()->setPlainText(QString::fromStdString(std::string(kIssLine1Other) + "\n" + testsupport::kIssLine2));
  wnd->btnStart()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]:  (1) Input TLE does not match sync'd TLE\n"), std::string::npos) << log;
  wnd->txtInputTLE()->setPlainText(QString::fromStdString(std::string(kIssLine1Other) + "\n" + kIssLine2Ecc099));
  wnd->btnStart()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Error: IOD report window must be open.\n"), std::string::npos) << log;
  EXPECT_FALSE(dlg->IsRunning());

  // A best mean anomaly of -150 degrees shows and is written as 210.0000 in columns 44-51.
  FIT_TLE_CUSTOM_RESULT result{0.5, dlg->SyncedTLE()};
  result.tle.mean_anomaly = -150 * 3.14159265358979323846 / 180;
  dlg->OnFitResult(result);
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("\nMeanAnom=[210.0000]\n"), std::string::npos) << log;
  ASSERT_EQ(dlg->ResultLine2().size(), 69u);
  EXPECT_EQ(dlg->ResultLine2().substr(43, 8), "210.0000");
  EXPECT_EQ(dlg->ResultLine2().substr(0, 8), "2 25544 ");
  EXPECT_NE(log.find("\nLine2=[" + dlg->ResultLine2() + "]\n"), std::string::npos) << log;

  // Sync current result: a three-line TLE named SYNC_RESULT, references from the result.
  wnd->btnSyncResult()->click();
  const std::string input = wnd->txtInputTLE()->toPlainText().toStdString();
  EXPECT_EQ(input.rfind("0 SYNC_RESULT\n", 0), 0u) << input;
  EXPECT_NE(input.find(dlg->ResultLine2()), std::string::npos) << input;
  EXPECT_TRUE(dlg->IsSynced());
  EXPECT_EQ(wnd->txtRef(kFitMeanAnom)->text(), "210.000000");
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

// The settings file: version word 0x1FFFF then the 128-byte record, written here from its table
// (enabled bytes at 1-6, centre and width of element k at 8 + 16k and 16 + 16k, steps at 104 + 4k).
TEST_F(WndFitTLETest, CustomWindowReadsItsSettingsFileAndKeepsDefaultsForAForeignOne) {
  std::vector<unsigned char> bytes(132, 0);
  const unsigned char version[4] = {0xFF, 0xFF, 0x01, 0x00};
  std::memcpy(bytes.data(), version, 4);
  unsigned char* record = bytes.data() + 4;
  const unsigned char enabled[6] = {0, 1, 1, 0, 1, 1};
  std::memcpy(record + 1, enabled, 6);
  for (int k = 0; k < 6; ++k) {
    const double centre = 10.0 + k, width = 0.5 * (k + 1);
    const int32_t steps = 3 + k;
    std::memcpy(record + 8 + 16 * k, &centre, 8);
    std::memcpy(record + 16 + 16 * k, &width, 8);
    std::memcpy(record + 104 + 4 * k, &steps, 4);
  }
  const std::string path = appData_.File("settings_fit_tle_custom.dat");
  for (const bool foreign : {false, true}) {
    if (foreign) bytes[0] = 0xFE;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 132);
    auto* wnd = Open<WndFitTLECustom>("WndFitTLECustom");
    ASSERT_NE(wnd, nullptr);
    if (foreign) {
      EXPECT_EQ(wnd->txtIterations()->text(), "5e+11");
      EXPECT_TRUE(wnd->chk(kFitIncl)->isChecked());
      EXPECT_EQ(wnd->txtRef(kFitRevsDay)->text(), "1.000000");
    } else {
      // 4 x 5 x 7 x 8 candidates of RAAN, Ecc, MeanAnom, RevsDay.
      EXPECT_EQ(wnd->txtIterations()->text(), "1120");
      EXPECT_FALSE(wnd->chk(kFitIncl)->isChecked());
      EXPECT_FALSE(wnd->txtRef(kFitArgPeri)->isEnabled());
      EXPECT_EQ(wnd->txtRef(kFitEcc)->text(), "12.000000");
      EXPECT_EQ(wnd->txtRng(kFitRevsDay)->text(), "3.000000");
      EXPECT_EQ(wnd->txtSteps(kFitMeanAnom)->text(), "7");
    }
    core().ShowCatalogWindow("WndFitTLECustom", false);
    Flush();
  }
}

TEST_F(WndFitTLETest, CustomSearchRunsToItsEndAndKeepsItsResults) {
  ASSERT_NE(OpenReport(IssReport(6)), nullptr);
  auto* wnd = Open<WndFitTLECustom>("WndFitTLECustom");
  ASSERT_NE(wnd, nullptr);
  CFitTLECustomDlg* dlg = wnd->getDlgFitTLECustom();
  wnd->txtInputTLE()->setPlainText(
      QString::fromStdString(std::string(testsupport::kIssLine1) + "\n" + testsupport::kIssLine2));
  wnd->btnSyncTLE()->click();
  ASSERT_TRUE(dlg->IsSynced());
  // MeanAnom 269.7966 +- 0.2 in 4 steps: 269.5966, 269.6966, 269.7966 (the TLE's own), 269.8966.
  SearchOnly(*wnd, *dlg, {kFitMeanAnom}, {"0.4"}, {"4"});
  EXPECT_EQ(wnd->txtIterations()->text(), "4");
  wnd->btnStart()->click();
  EXPECT_EQ(wnd->btnStart()->text(), "Abort");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsRunning(); }, 60));
  std::string log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Found [6] observations across [1] site(s).\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]:         Observation arc=[1.33] minutes\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nMeanAnom=[269.7966]\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n    Incl=[51.6471]\n    RAAN=[357.1945]\n     Ecc=[0.000196]\n ArgPeri=[93.0945]\n"),
            std::string::npos)
      << log;
  // Result block, then the two times, then the reset.
  const size_t current = log.find("]:  RMSE of Current Search=[");
  const size_t times = log.find("]: total time(ms)=[");
  ASSERT_NE(current, std::string::npos) << log;
  ASSERT_NE(times, std::string::npos) << log;
  EXPECT_LT(current, times);
  EXPECT_NE(log.find("]: total kernel time(ms)=["), std::string::npos) << log;
  EXPECT_EQ(wnd->btnStart()->text(), "Start");
  EXPECT_EQ(wnd->txtProgress()->text(), "Ready.");
  ASSERT_EQ(dlg->ResultLine2().size(), 69u);
  EXPECT_EQ(dlg->ResultLine2().substr(0, 52), std::string(testsupport::kIssLine2).substr(0, 52));
  EXPECT_EQ(dlg->Settings().applied, 1);
  // Start kept the window's values in the settings file: MeanAnom alone, 4 steps.
  std::string stored;
  ASSERT_TRUE(ReadTextFile(appData_.File("settings_fit_tle_custom.dat"), stored));
  ASSERT_EQ(stored.size(), 132u);
  EXPECT_EQ(stored.substr(0, 4), std::string("\xFF\xFF\x01\x00", 4));
  EXPECT_EQ(stored.substr(4, 8), std::string("\x01\x00\x00\x00\x00\x01\x00\x00", 8));
  EXPECT_EQ(stored.substr(4 + 104 + 16, 4), std::string("\x04\x00\x00\x00", 4));

  // All elements off: one candidate, the input TLE, with the input's RMSE; the best and previous
  // results are recalled.
  SearchOnly(*wnd, *dlg, {}, {}, {});
  wnd->btnStart()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsRunning(); }, 60));
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]:     RMSE of best result=["), std::string::npos) << log;
  EXPECT_NE(log.find("]: RMSE of Previous Search=["), std::string::npos) << log;
  const double input = LoggedValue(log, "      RMSE of Input TLE=");
  EXPECT_EQ(input, LoggedValue(log, " RMSE of Current Search="));
  EXPECT_LT(input, 1e-3);
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_fit_tle_custom.png"));
  EXPECT_GT(image.width(), 300);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(WndFitTLETest, CustomSearchAbortsAndClosesMidSearch) {
  ASSERT_NE(OpenReport(IssReport(6)), nullptr);
  auto* wnd = Open<WndFitTLECustom>("WndFitTLECustom");
  ASSERT_NE(wnd, nullptr);
  CFitTLECustomDlg* dlg = wnd->getDlgFitTLECustom();
  wnd->txtInputTLE()->setPlainText(
      QString::fromStdString(std::string(testsupport::kIssLine1) + "\n" + testsupport::kIssLine2));
  wnd->btnSyncTLE()->click();
  // 100 observations are too many.
  CReportIODDlg* report = core().WindowLogic<CReportIODDlg>("WndReportIOD");
  report->SetReportText(IssReport(100));
  wnd->btnStart()->click();
  EXPECT_FALSE(dlg->IsRunning());
  EXPECT_NE(Log(wnd->txtOutput()).find("]: Please supply no more than 99 observations.\n"), std::string::npos);
  report->SetReportText(IssReport(6));
  // The defaults: 5e+11 candidates, far more than one batch.
  wnd->btnStart()->click();
  ASSERT_TRUE(PumpUntil([&] { return Log(wnd->txtOutput()).find("RMSE of Input TLE") != std::string::npos; }, 30));
  wnd->btnStart()->click();
  EXPECT_EQ(wnd->txtProgress()->text(), "Aborting...");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsRunning(); }, 60));
  const std::string log = Log(wnd->txtOutput());
  EXPECT_EQ(log.find("RMSE of Current Search"), std::string::npos) << log;
  EXPECT_NE(log.find("]: total time(ms)=["), std::string::npos) << log;
  EXPECT_NE(log.find("]: total kernel time(ms)=["), std::string::npos) << log;
  EXPECT_EQ(wnd->txtProgress()->text(), "Ready.");
  EXPECT_EQ(wnd->btnStart()->text(), "Start");

  // Closing the window mid-search stops the search; its later messages are dropped.
  wnd->btnStart()->click();
  ASSERT_TRUE(dlg->IsRunning());
  PumpUntil([] { return false; }, 0.3);
  core().ShowCatalogWindow("WndFitTLECustom", false);
  Flush();
  PumpUntil([] { return false; }, 1.0);
  EXPECT_EQ(core().WindowLogic<CFitTLECustomDlg>("WndFitTLECustom"), nullptr);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(WndFitTLETest, RefinementShowsTheRefinedTLEAndCopiesItIntoTheStore) {
  auto* wnd = Open<WndFitTLERefine>("WndFitTLERefine");
  ASSERT_NE(wnd, nullptr) << "the refinement window, not a placeholder";
  CFitTLERefineDlg* dlg = wnd->getDlgFitTLERefine();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CFitTLERefineDlg>("WndFitTLERefine"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fit_tle_refine");
  EXPECT_FALSE(wnd->btnCopy()->isEnabled());
  // Without the report window only that error, even with no input.
  wnd->btnStart()->click();
  std::string log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Ready.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]: Error: IOD report window must be open.\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("specify"), std::string::npos) << log;

  ASSERT_NE(OpenReport(IssReport(8)), nullptr);
  wnd->btnStart()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Error: Please specify an input TLE.\n"), std::string::npos) << log;

  // A three-line input whose mean anomaly is 0.05 degrees off (269.7466 for 269.7966).
  std::string line2 = testsupport::kIssLine2;
  line2.replace(43, 8, "269.7466");
  wnd->txtInput()->setPlainText(QString::fromStdString("ISS (ZARYA)\n" + std::string(testsupport::kIssLine1) + "\n" + line2));
  wnd->btnStart()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Found [8] observations across [1] site(s).\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]: Observation arc=[1.87] minutes\n"), std::string::npos) << log;
  EXPECT_NE(log.find("]: Current RMSE=["), std::string::npos) << log;
  // Each RMSE says its unit.
  EXPECT_NE(log.find("] degrees\n", log.find("]: Current RMSE=[")), std::string::npos) << log;
  EXPECT_NE(log.find("] degrees...Line2=["), std::string::npos) << log;
  EXPECT_NE(log.find("]: ------ Best RMSE ------\n"), std::string::npos) << log;
  ASSERT_TRUE(wnd->btnCopy()->isEnabled()) << log;
  EXPECT_EQ(dlg->RefinedLine1(), testsupport::kIssLine1);
  EXPECT_NE(log.find("\n---- Refined TLE ----\n" + dlg->RefinedLine1() + "\n" + dlg->RefinedLine2() + "\n"),
            std::string::npos)
      << log;
  EXPECT_LT(LoggedValue(log, "RMSE="), LoggedValue(log, "Current RMSE="));
  TLE_RECORD refined{};
  EXPECT_EQ(ParseTLE(dlg->RefinedLine1(), dlg->RefinedLine2(), &refined), 0);

  // Copy adds "REFINED_TLE" to the store, a second Copy a second entry.
  wnd->btnCopy()->click();
  Flush();
  CTLEPropagatorDlg* store = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(store, nullptr) << "Copy opens the store window";
  wnd->btnCopy()->click();
  ASSERT_EQ(store->Items().size(), 2u);
  EXPECT_STREQ(store->Items()[0].name, "REFINED_TLE");
  EXPECT_STREQ(store->Items()[1].name, "REFINED_TLE");
  EXPECT_STREQ(store->Items()[0].catalogue_number, "25544");

  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_fit_tle_refine.png"));
  EXPECT_GT(image.width(), 300);
  // Reset empties the log and disables Copy.
  wnd->btnReset()->click();
  EXPECT_EQ(Log(wnd->txtOutput()), "");
  EXPECT_FALSE(wnd->btnCopy()->isEnabled());
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(WndFitTLETest, EvaluationFollowsTheTextOrderAndSearchesTheTimeOffset) {
  auto* wnd = Open<WndFitTLEEvaluate>("WndFitTLEEvaluate");
  ASSERT_NE(wnd, nullptr) << "the evaluation window, not a placeholder";
  CFitTLEEvaluateDlg* dlg = core().WindowLogic<CFitTLEEvaluateDlg>("WndFitTLEEvaluate");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fit_tle_evaluate");
  // Stations 4171 (even lines) and 4172 (odd lines), written out of time order: A0 B5 A2 B3 A4 B1.
  const std::vector<std::string> a = testsupport::IssPassIODLines(6, "4171");
  const std::vector<std::string> b = testsupport::IssPassIODLines(6, "4172");
  const std::vector<std::string> textOrder = {a[0], b[5], a[2], b[3], a[4], b[1]};
  std::string text = StationBlock({"4171", "4172"});
  for (const std::string& line : textOrder) text += line + "\r\n";
  ASSERT_NE(OpenReport(text), nullptr);
  wnd->txtInput()->setPlainText(
      QString::fromStdString(std::string(testsupport::kIssLine1) + "\n" + testsupport::kIssLine2));
  wnd->btnStart()->click();
  std::string log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("]: Found [6] observations across [2] site(s).\n"), std::string::npos) << log;
  const size_t header =
      log.find("\n------ Residuals (in arcseconds) ------\n"
               "Num........dRA.........dDec.......................Observation.............................................\n");
  ASSERT_NE(header, std::string::npos) << log;
  size_t at = header;
  for (size_t i = 0; i < textOrder.size(); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "\n%03zu, ", i + 1);
    at = log.find(number, at);
    ASSERT_NE(at, std::string::npos) << i << log;
    const size_t end = log.find('\n', at + 1);
    EXPECT_NE(log.substr(at, end - at).find(",   [" + textOrder[i] + "]"), std::string::npos) << i << log;
  }
  EXPECT_NE(log.find("\nOverall RMSE=["), std::string::npos) << log;
  EXPECT_EQ(log.find("Found time offset"), std::string::npos) << log;

  // The offset search over the TLE's own lines: its iterations, then a second table.
  wnd->btnFindTimeOffset()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("\n[000]: RMSE=["), std::string::npos) << log;
  const double offset = LoggedValue(log, "Found time offset=");
  EXPECT_LT(std::fabs(offset), 0.02) << log;
  EXPECT_NE(log.find("\n------ With time offset=["), std::string::npos) << log;
  EXPECT_GT(log.rfind("Overall RMSE=["), log.find("------ With time offset=[")) << log;
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_fit_tle_evaluate.png"));
  EXPECT_GT(image.width(), 300);

  // The offset reported is the best one evaluated, not the last estimate: with a TLE far from the
  // lines (another epoch, e 0.99) the iteration ends on a worse step.
  wnd->btnReset()->click();
  wnd->txtInput()->setPlainText(QString::fromStdString(std::string(kIssLine1Other) + "\n" + kIssLine2Ecc099));
  wnd->btnFindTimeOffset()->click();
  log = Log(wnd->txtOutput());
  double bestRmse = 1e300, bestOffset = 0, lastOffset = 0;
  for (size_t pos = log.find("]: RMSE=["); pos != std::string::npos; pos = log.find("]: RMSE=[", pos + 1)) {
    // A TLE that does not propagate to every time has no RMSE: the worst of all.
    const bool none = log.compare(pos + 9, 5, "none]") == 0;
    const double rmse = none ? HUGE_VAL : std::strtod(log.c_str() + pos + 9, nullptr);
    const size_t cur = log.find("CurTimeOffset=[", pos);
    ASSERT_NE(cur, std::string::npos);
    lastOffset = std::strtod(log.c_str() + cur + 15, nullptr);
    if (rmse < bestRmse) {
      bestRmse = rmse;
      bestOffset = lastOffset;
    }
  }
  EXPECT_NE(lastOffset, bestOffset) << log;
  EXPECT_NEAR(LoggedValue(log, "Found time offset="), bestOffset, 0.0005) << log;

  // A TLE that does not propagate (a drag term so large that the orbit decays within the year and
  // more before the observations) has slope 0: offset 0.000.
  wnd->btnReset()->click();
  EXPECT_EQ(Log(wnd->txtOutput()), "");
  std::string sunk = testsupport::kIssLine1;
  sunk.replace(sunk.find("20312.93274306"), 14, "19001.00000000");
  sunk.replace(sunk.find("27781-4"), 7, "99999+0");
  wnd->txtInput()->setPlainText(QString::fromStdString(sunk + "\n" + testsupport::kIssLine2));
  wnd->btnFindTimeOffset()->click();
  log = Log(wnd->txtOutput());
  EXPECT_NE(log.find("\nOverall RMSE=[none]: the TLE does not propagate to every observation time\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\nFound time offset=[0.000] seconds\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n[000]: RMSE=[none]: the TLE does not propagate to every observation time  "
                     "CurTimeOffset=[0.000000] seconds\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("\n[001]:"), std::string::npos) << log;
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

// The evaluation's RMSE is in the unit of its residual table: the root mean square of the table's
// separations (right-ascension residuals times the cosine of the declination), in arcseconds.
TEST_F(WndFitTLETest, EvaluationShowsTheRMSEInTheArcsecondsOfItsResiduals) {
  auto* wnd = Open<WndFitTLEEvaluate>("WndFitTLEEvaluate");
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(OpenReport(IssReport(6)), nullptr);
  // The TLE the lines were made from, with its mean anomaly 0.01 degrees behind (the checksum no
  // longer matches, which is accepted): residuals of a few arcminutes.
  std::string behind = testsupport::kIssLine2;
  behind.replace(43, 8, "269.7866");
  wnd->txtInput()->setPlainText(QString::fromStdString(std::string(testsupport::kIssLine1) + "\n" + behind));
  wnd->btnStart()->click();
  const std::string log = Log(wnd->txtOutput());
  double sum = 0;
  int rows = 0;
  for (size_t at = log.find("\n00"); at != std::string::npos; at = log.find("\n00", at + 1)) {
    const char* row = log.c_str() + at + 1;
    const double dRA = std::strtod(row + 5, nullptr);
    const double dDec = std::strtod(std::strchr(row + 5, ',') + 1, nullptr);
    const char* open = std::strchr(row, '[');
    ASSERT_NE(open, nullptr);
    const std::string line(open + 1, std::strchr(open, ']'));
    char code = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, magnitude = 0;
    ASSERT_TRUE(ParseIODLine(line, &code, &station, &time, &ra, &dec, &magnitude)) << line;
    const double cosDec = std::cos(dec * 3.141592653589793 / 180);
    sum += dRA * cosDec * dRA * cosDec + dDec * dDec;
    ++rows;
  }
  ASSERT_EQ(rows, 6) << log;
  const double expected = std::sqrt(sum / rows);
  EXPECT_GT(expected, 30) << log;
  const size_t at = log.find("\nOverall RMSE=[");
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NEAR(std::strtod(log.c_str() + at + 15, nullptr), expected, 0.002 * expected + 0.01) << log;
  EXPECT_NE(log.find("] arcseconds\n", at), std::string::npos) << log;
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

}  // namespace
}  // namespace windowtest
