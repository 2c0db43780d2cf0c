// The periodogram window in the program, offscreen: Eros imported and plotted, the window opened
// before any search keeping its own unit, then a search from Period > Find Period... (order 2, 2 to
// 12 hours, 8,000 steps) run to the end fills it; its CSV from File > Save CSV..., the unit of its
// axis following the search window, Scale > Log kept over closing and reopening, a grab to PNG, and
// the graph settings it draws with while the light-curve window is open and after it closed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/windows/period_search_window_test.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_periodogram.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

class WndPeriodogramTest : public PeriodSearchWindowTest {
 protected:
  WndPeriodogram* Periodogram() { return dynamic_cast<WndPeriodogram*>(norvex().getWindow("WndPeriodogram")); }
  static bool Invoke(WndPeriodogram& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item != nullptr && item->invokeIfEnabled();
  }
  // The CSV written through File > Save CSV..., split into its lines (each keeps its CR).
  std::vector<std::string> SaveCsv(WndPeriodogram& wnd) {
    const std::string csv = appData_.File("spectrum.csv");
    ScriptPanels("", csv);
    alerts_.QueueAnswers({1});  // "No": do not open the file
    if (!Invoke(wnd, pgaction::kSaveCsv)) return {};
    std::vector<std::string> lines = testsupport::ReadFileLines(csv);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(WndPeriodogramTest, ErosSearchFillsItAndItsCsvUnitsAndLogScaleFollow) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  WndPeriodSearch* search = FindPeriod(*lightcurve);
  ASSERT_NE(search, nullptr);

  // Opened before any search: an empty plot in seconds, which the search window's unit does not
  // reach until a period has been set.
  core().ShowCatalogWindow("WndPeriodogram", true);
  Flush();
  WndPeriodogram* early = Periodogram();
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->getDlgPeriodogram()->GetPoints().empty());
  for (int unit : {3, 2}) {
    search->comboTimeUnit()->setCurrentIndex(unit);
    emit search->comboTimeUnit()->activated(unit);
    Flush();
    EXPECT_EQ(early->GetLightcurveCtrl()->GetXAxisTitle(), "Period (s)") << unit;
    EXPECT_EQ(early->getDlgPeriodogram()->GetTimeUnit(), 3) << unit;
  }

  EnterSearch(*search, "2", "12", "8000", 2);
  search->btnFindPeriod()->click();
  ASSERT_TRUE(WaitIdle(*search));

  WndPeriodogram* wnd = Periodogram();
  ASSERT_NE(wnd, nullptr) << "the finished search opened the periodogram window";
  CPeriodogramDlg* dlg = wnd->getDlgPeriodogram();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CPeriodogramDlg>("WndPeriodogram"), dlg);
  EXPECT_EQ(wnd->window()->windowTitle(), "Period Spectrum");
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_periodogram");
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->GetTitleText(), "Period Spectrum");
  EXPECT_EQ(ctrl->GetXAxisTitle(), "Hours");
  ASSERT_EQ(dlg->GetPoints().size(), 8000u);
  EXPECT_NEAR(ctrl->GetXMin(), 2.0 / 24.0, 1e-12);
  EXPECT_LT(ctrl->GetXMax(), 12.0 / 24.0);
  EXPECT_GT(ctrl->GetYMax(), ctrl->GetYMin());
  ASSERT_NE(wnd->menuItemScaleLinear(), nullptr);
  EXPECT_TRUE(wnd->menuItemScaleLinear()->isChecked());
  EXPECT_FALSE(wnd->menuItemScaleLog()->isChecked());
  // It draws with the light-curve window's own graph settings record.
  EXPECT_EQ(ctrl->GetGraphSettings(), &lightcurve->getDlgLightcurve()->GetGraphSettings());

  std::vector<std::string> lines = SaveCsv(*wnd);
  EXPECT_EQ(alerts_.LastAlert(), "Info: CSV file saved OK\r\nWould you like to open it?");
  ASSERT_EQ(lines.size(), 8001u);
  EXPECT_EQ(lines[0], "Period(hours),RMSE\r");
  EXPECT_EQ(lines[1].rfind("2.000000,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("2.001250,", 0), 0u) << lines[2];

  // The search window switched to minutes once a period is set: the periodogram follows, its
  // points stay in days.
  search->comboTimeUnit()->setCurrentIndex(1);
  emit search->comboTimeUnit()->activated(1);
  Flush();
  EXPECT_EQ(dlg->GetTimeUnit(), 1);
  EXPECT_EQ(ctrl->GetXAxisTitle(), "Minutes");
  EXPECT_DOUBLE_EQ(ctrl->GetXLabelScale(), 1440.0);
  EXPECT_NEAR(dlg->GetPoints().front().time, 2.0 / 24.0, 1e-12);
  lines = SaveCsv(*wnd);
  ASSERT_EQ(lines.size(), 8001u);
  EXPECT_EQ(lines[0], "Period(minutes),RMSE\r");
  EXPECT_EQ(lines[1].rfind("120.000000,", 0), 0u) << lines[1];

  // Scale > Log: the axis, the check marks, the file; a grab and the plot's own PNG.
  ASSERT_TRUE(Invoke(*wnd, pgaction::kScaleLog));
  EXPECT_TRUE(ctrl->GetLogX());
  EXPECT_TRUE(wnd->menuItemScaleLog()->isChecked());
  EXPECT_FALSE(wnd->menuItemScaleLinear()->isChecked());
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("periodogram_conf.dat")), std::string("\xFF\xFF\x01\x00\x01", 5));
  wnd->window()->show();
  Flush();
  wnd->viewPeriodogram()->renderNow();
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_periodogram_log.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_PERIODOGRAM")) wnd->window()->grab().save(keep);
  const std::string png = appData_.File("spectrum.png");
  ScriptPanels("", png);
  ASSERT_TRUE(Invoke(*wnd, pgaction::kSavePng));
  const QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), wnd->viewPeriodogram()->width());
  EXPECT_EQ(picture.height(), wnd->viewPeriodogram()->height());

  // File > Exit, then open again: still logarithmic.
  ASSERT_TRUE(Invoke(*wnd, pgaction::kExit));
  Flush();
  EXPECT_EQ(core().WindowLogic<CPeriodogramDlg>("WndPeriodogram"), nullptr);
  core().ShowCatalogWindow("WndPeriodogram", true);
  Flush();
  wnd = Periodogram();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->GetLightcurveCtrl()->GetLogX());
  EXPECT_TRUE(wnd->menuItemScaleLog()->isChecked());
  EXPECT_FALSE(wnd->menuItemScaleLinear()->isChecked());
}

TEST_F(WndPeriodogramTest, DrawsWithTheDefaultsOnceTheLightcurveWindowHasClosed) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* lightcurve = PlotEros();
  ASSERT_NE(lightcurve, nullptr);
  core().ShowCatalogWindow("WndPeriodogram", true);
  Flush();
  WndPeriodogram* wnd = Periodogram();
  ASSERT_NE(wnd, nullptr);
  CPeriodogramDlg* dlg = wnd->getDlgPeriodogram();
  for (int i = 0; i < 50; ++i) {
    LC_POINT p;
    p.time = 0.1 + 0.01 * i;
    p.magnitude = 5.0 + (i % 7);
    dlg->GetPoints().push_back(p);
  }
  dlg->SetTimeUnit(2);
  dlg->Refresh();
  wnd->window()->show();
  Flush();
  ASSERT_NE(wnd->viewPeriodogram()->renderNow(), nullptr);

  ASSERT_TRUE(lightcurve->viewMenuBar()->getMenuItemWithSelector("onFileExit")->invokeIfEnabled());
  Flush();
  ASSERT_EQ(core().GetDlgLightcurve(), nullptr);
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  EXPECT_EQ(ctrl->GetGraphSettings(), nullptr);
  EXPECT_EQ(ctrl->GraphSettings().nSizePeriod, LC_GRAPH_SETTINGS().nSizePeriod);
  ASSERT_NE(wnd->viewPeriodogram()->renderNow(), nullptr);
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_periodogram_alone.png")).isNull());
}

}  // namespace
}  // namespace windowtest
