// The period search window in the program, offscreen: opened from the light-curve window's
// Period > Find Period... with Eros plotted, a search run to the end (periodogram CSV, period list,
// the phased light curve, the best trial against astropy's chi2 Lomb-Scargle on the same grid, then
// a nudge, a typed period and the phase slider), Abort, the light-curve window closed during a
// search, the search window closed during one, and unit changes before and after a period.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QGroupBox>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/format_text.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_list_dlg.h"
#include "lightcurve/period_manager_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/windows/period_search_window_test.h"
#include "lightcurve/windows/wnd_circumstances.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_period_search.h"
#include "ui/windows/my_slider.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/my_menu_item.h"

namespace windowtest {
namespace {

using WndPeriodSearchTest = PeriodSearchWindowTest;

TEST_F(WndPeriodSearchTest, ErosOrderTwoFromFindPeriodFillsThePeriodWindowsAndMatchesAstropy) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  WndPeriodSearch* wnd = FindPeriod(*lightcurve);
  ASSERT_NE(wnd, nullptr) << "the period search window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_period_search");
  EXPECT_EQ(core().GetDlgPeriodSearch(), wnd->getDlgPeriodSearch());
  EXPECT_EQ(wnd->comboFitOrder()->count(), 100);
  EXPECT_EQ(wnd->comboTimeUnit()->currentText(), "Hours");
  EXPECT_EQ(wnd->field(PeriodSearchField::kStart)->text(), "0.500");
  EXPECT_EQ(wnd->progress()->maximum(), 100);
  EXPECT_EQ(wnd->boxShiftPhase()->title(), "Shift Phase (0.00)");

  ASSERT_TRUE(lightcurve->viewMenuBar()->getMenuItemWithSelector("onFileObsCircumstances")->invokeIfEnabled());
  Flush();
  auto* circumstances = dynamic_cast<WndCircumstances*>(norvex().getWindow("WndCircumstances"));
  ASSERT_NE(circumstances, nullptr);
  const QString before = circumstances->txtCircumstances()->toPlainText();

  EnterSearch(*wnd, "2", "12", "8000", 2);
  EXPECT_EQ(wnd->field(PeriodSearchField::kStepSize)->text(), "0.001250");
  wnd->btnFindPeriod()->click();
  EXPECT_EQ(wnd->btnFindPeriod()->text(), "Abort");
  ASSERT_TRUE(WaitIdle(*wnd));
  EXPECT_EQ(wnd->progress()->value(), 0);

  // The periodogram: every trial, from 2 h in steps of 10 h / 8000.
  auto* periodogram = core().WindowLogic<CPeriodogramDlg>("WndPeriodogram");
  ASSERT_NE(periodogram, nullptr) << "the search opened the periodogram";
  EXPECT_EQ(periodogram->GetTimeUnit(), 2);
  const std::string csv = appData_.File("periodogram.csv");
  std::string error;
  ASSERT_TRUE(periodogram->WriteCsv(csv, &error)) << error;
  std::istringstream lines(testsupport::ReadBinaryFile(csv));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Period(hours),RMSE\r");
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("2.000000,", 0), 0u) << line;
  size_t rows = 1;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 8000u);

  // The period list: the best candidate first, 5.2675 h within one step.
  const double step = 10.0 / 8000;
  auto* list = core().WindowLogic<CPeriodListDlg>("WndPeriodList");
  ASSERT_NE(list, nullptr) << "the search opened the period list";
  ASSERT_FALSE(list->Rows().empty());
  EXPECT_NEAR(list->Rows()[0].Period, 5.2675, step);
  EXPECT_EQ(list->Rows()[0].CellText("FactorX"), "1.000000");
  EXPECT_EQ(list->Rows()[0].CellText("FactorY"), "1.000000");

  // The light curve turned phased with the period text in its notes.
  CPeriodSearchDlg* search = wnd->getDlgPeriodSearch();
  EXPECT_NEAR(search->GetPeriod() * 24, 5.2675, step);
  EXPECT_EQ(wnd->field(PeriodSearchField::kPeriod)->text().toStdString(), FormatText("%f", search->GetPeriod() * 24));
  EXPECT_EQ(lightcurve->getDlgLightcurve()->GetPlotType(), 1);
  const std::string notes = lightcurve->GetLightcurveCtrl()->GetNotesText();
  EXPECT_EQ(notes.rfind(search->FormatPeriodText(), 0), 0u) << notes;
  EXPECT_EQ(search->FormatPeriodText().rfind("Period: 5.26", 0), 0u) << search->FormatPeriodText();
  Flush();
  const QString after = circumstances->txtCircumstances()->toPlainText();
  EXPECT_NE(after, before) << "the circumstances show the period";
  EXPECT_TRUE(after.contains("5.26")) << after.toStdString();

  // The lowest-RMSE trial is astropy's highest chi2 power on the same grid.
  const LcPointList& trials = periodogram->GetPoints();
  ASSERT_EQ(trials.size(), 8000u);
  const std::string points = appData_.File("points.txt"), periods = appData_.File("periods.txt");
  {
    std::ofstream out(points), grid(periods);
    out.precision(17);
    grid.precision(17);
    for (const LC_POINT& p : *lightcurve->getDlgLightcurve()->GetPoints()) out << p.time << " " << p.magnitude << "\n";
    for (const LC_POINT& t : trials) grid << t.time << "\n";
  }
  size_t lowest = 0;
  for (size_t i = 1; i < trials.size(); ++i) {
    if (trials[i].magnitude < trials[lowest].magnitude) lowest = i;
  }
  const auto reference = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "lombscargle_best.py",
                                                      {points, "2", periods});
  ASSERT_TRUE(reference.Succeeded()) << reference.err;
  const std::vector<double> best = testsupport::NumbersOf(reference.out);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_DOUBLE_EQ(trials[lowest].time, best[0]);
  EXPECT_DOUBLE_EQ(search->GetPeriod(), best[0]);

  // By hand: a nudge, a typed period (its text kept) and the phase slider.
  const double found = search->GetPeriod();
  wnd->btnNudge(7)->click();
  EXPECT_NEAR(search->GetPeriod(), found + 0.5 / 24, 1e-12);
  EXPECT_EQ(wnd->field(PeriodSearchField::kPeriod)->text().toStdString(), FormatText("%f", found * 24 + 0.5));
  wnd->field(PeriodSearchField::kPeriod)->setText("5.2675");
  EXPECT_DOUBLE_EQ(search->GetPeriod(), 5.2675 / 24);
  EXPECT_EQ(wnd->field(PeriodSearchField::kPeriod)->text(), "5.2675");
  wnd->sliderPhase()->setValue(125);
  EXPECT_EQ(search->GetPhaseShift(), 0.5);
  EXPECT_EQ(wnd->boxShiftPhase()->title(), "Shift Phase (0.50)");
  EXPECT_DOUBLE_EQ(lightcurve->GetLightcurveCtrl()->GetPhaseShiftTime(), 0.5 * 5.2675 / 24) << "the plot moves by half a cycle";

  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("period_search.png")).isNull());
}

TEST_F(WndPeriodSearchTest, AbortTheLightCurveClosedAndTheWindowClosedDuringASearch) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  WndPeriodSearch* wnd = FindPeriod(*lightcurve);
  ASSERT_NE(wnd, nullptr);
  EnterSearch(*wnd, "2", "12", "5000000", 8);

  wnd->btnFindPeriod()->click();
  ASSERT_EQ(wnd->btnFindPeriod()->text(), "Abort");
  wnd->btnFindPeriod()->click();
  EXPECT_EQ(wnd->btnFindPeriod()->text(), "Aborting...");
  EXPECT_FALSE(wnd->btnFindPeriod()->isEnabled());
  ASSERT_TRUE(WaitIdle(*wnd));
  ASSERT_NE(norvex().getWindow("WndPeriodogram"), nullptr) << "an aborted search shows what it found";
  core().ShowCatalogWindow("WndPeriodogram", false);
  core().ShowCatalogWindow("WndPeriodList", false);
  Flush();

  // The light-curve window closed mid-search: the button comes back and nothing is shown.
  wnd->btnFindPeriod()->click();
  ASSERT_EQ(wnd->btnFindPeriod()->text(), "Abort");
  ASSERT_TRUE(lightcurve->viewMenuBar()->getMenuItemWithSelector("onFileExit")->invokeIfEnabled());
  Flush();
  ASSERT_EQ(core().GetDlgLightcurve(), nullptr);
  wnd->btnFindPeriod()->click();
  ASSERT_TRUE(WaitIdle(*wnd));
  EXPECT_EQ(norvex().getWindow("WndPeriodogram"), nullptr);
  EXPECT_EQ(norvex().getWindow("WndPeriodList"), nullptr);

  // The search window closed mid-search: its workers stop before its logic goes.
  lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  wnd->btnFindPeriod()->click();
  ASSERT_EQ(wnd->btnFindPeriod()->text(), "Abort");
  core().ShowCatalogWindow("WndPeriodSearch", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPeriodSearch"), nullptr);
  EXPECT_EQ(core().GetDlgPeriodSearch(), nullptr);
  PumpUntil([] { return false; }, 0.1);
  EXPECT_EQ(norvex().getWindow("WndPeriodogram"), nullptr);
  EXPECT_EQ(lightcurve->getDlgLightcurve()->GetPlotType(), 0);
}

TEST_F(WndPeriodSearchTest, UnitChangesReachThePeriodWindowsOnlyOnceThereIsAPeriod) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  WndPeriodSearch* wnd = FindPeriod(*lightcurve);
  ASSERT_NE(wnd, nullptr);
  for (const char* name : {"WndPeriodogram", "WndPeriodList", "WndPeriodManager"}) core().ShowCatalogWindow(name, true);
  Flush();
  auto* periodogram = core().WindowLogic<CPeriodogramDlg>("WndPeriodogram");
  auto* list = core().WindowLogic<CPeriodListDlg>("WndPeriodList");
  auto* manager = core().WindowLogic<CPeriodManagerDlg>("WndPeriodManager");
  ASSERT_TRUE(periodogram != nullptr && list != nullptr && manager != nullptr);
  const int before[] = {periodogram->GetTimeUnit(), list->GetTimeUnit(), manager->GetTimeUnit()};

  // Before any period: the range and the light curve follow, the period windows keep their units.
  ChooseUnit(*wnd, 1);
  EXPECT_EQ(wnd->field(PeriodSearchField::kStart)->text(), "30.000");
  EXPECT_EQ(wnd->field(PeriodSearchField::kStop)->text(), "720.000");
  EXPECT_EQ(lightcurve->getDlgLightcurve()->GetTimeUnit(), 1);
  EXPECT_EQ(periodogram->GetTimeUnit(), before[0]);
  EXPECT_EQ(list->GetTimeUnit(), before[1]);
  EXPECT_EQ(manager->GetTimeUnit(), before[2]);

  // A search in minutes: the periodogram and the list take the unit.
  EnterSearch(*wnd, "120", "720", "500", 2);
  wnd->btnFindPeriod()->click();
  ASSERT_TRUE(WaitIdle(*wnd));
  EXPECT_EQ(periodogram->GetTimeUnit(), 1);
  EXPECT_EQ(list->GetTimeUnit(), 1);
  CLightcurveCtrl* periodogramPlot = dynamic_cast<LightcurveWindowView*>(norvex().getWindow("WndPeriodogram"))->GetLightcurveCtrl();
  EXPECT_EQ(periodogramPlot->GetXAxisTitle(), "Minutes");

  // With a period every open period window follows.
  ChooseUnit(*wnd, 3);
  EXPECT_EQ(periodogram->GetTimeUnit(), 3);
  EXPECT_EQ(list->GetTimeUnit(), 3);
  EXPECT_EQ(manager->GetTimeUnit(), 3);
  EXPECT_EQ(periodogramPlot->GetXAxisTitle(), "Days");
  EXPECT_EQ(lightcurve->getDlgLightcurve()->GetTimeUnit(), 3);
  EXPECT_EQ(wnd->field(PeriodSearchField::kPeriod)->text().toStdString(),
            FormatText("%f", wnd->getDlgPeriodSearch()->GetPeriod()));
}

}  // namespace
}  // namespace windowtest
