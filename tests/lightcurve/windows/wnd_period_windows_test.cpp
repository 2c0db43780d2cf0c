// The period list and the period manager in the program, offscreen, over a two-period curve in the
// photometry window: the manager opened from the light-curve window's Period menu finds both
// periods with the period search window one after the other and subtracts them; the list sorted
// by a header click hands the chosen row to the search window. Both are grabbed to PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_search_dlg.h"
#include "lightcurve/period_units.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_period_list.h"
#include "lightcurve/windows/wnd_period_manager.h"
#include "lightcurve/windows/wnd_period_search.h"
#include "photometry_window_test.h"
#include "support/two_period_curve.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

constexpr double kCurveStart = 2460100.5;

std::string Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item != nullptr ? item->text().toStdString() : "(none)";
}

std::vector<std::string> RowCells(QTableWidget* table, int row) {
  std::vector<std::string> cells;
  for (int column = 0; column < table->columnCount(); ++column) cells.push_back(Cell(table, row, column));
  return cells;
}

// A press and release on the middle of the header section, as a user's click.
void ClickHeader(QTableWidget* table, int column) {
  QHeaderView* header = table->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &event);
  }
}

class WndPeriodWindowsTest : public PhotometryWindowTest {
 protected:
  // The two-period curve as the only set of the photometry window, plotted.
  WndLightcurve* PlotTwoPeriods() {
    WndPhotometry* photometry = Open();
    if (photometry == nullptr) return nullptr;
    CPhotometryDlg* dlg = photometry->getDlgPhotometry();
    testsupport::AddTwoPeriodSet(dlg->Sets().Sets(), kCurveStart);
    dlg->RefreshSets();
    photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled();
    Flush();
    return dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  }
  template <class Wnd>
  Wnd* OpenFromPeriodMenu(WndLightcurve& lightcurve, const char* action, const char* window) {
    MyMenuItem* item = lightcurve.viewMenuBar()->getMenuItemWithSelector(action);
    if (item == nullptr || !item->invokeIfEnabled()) return nullptr;
    Flush();
    auto* wnd = dynamic_cast<Wnd*>(norvex().getWindow(window));
    if (wnd != nullptr) {
      wnd->window()->show();
      Flush();
    }
    return wnd;
  }
  // A one-thread order-2 search typed into the window and run to its end; the period in hours.
  static double Search(WndPeriodSearch& search, const char* start, const char* stop, const char* steps) {
    search.field(PeriodSearchField::kStart)->setText(start);
    search.field(PeriodSearchField::kStop)->setText(stop);
    search.field(PeriodSearchField::kSteps)->setText(steps);
    search.comboFitOrder()->setCurrentIndex(1);
    emit search.comboFitOrder()->activated(1);
    search.btnFindPeriod()->click();
    CPeriodSearchDlg* dlg = search.getDlgPeriodSearch();
    if (!PumpUntil([dlg] { return !dlg->IsRunning(); }, 60)) return 0;
    Flush();
    return PeriodFromDays(kTimeUnitHours, dlg->GetPeriod());
  }
};

TEST_F(WndPeriodWindowsTest, TheManagerSubtractsBothPeriodsFoundOneAfterTheOther) {
  WndLightcurve* lightcurve = PlotTwoPeriods();
  ASSERT_NE(lightcurve, nullptr);
  CLightcurveDlg* curve = lightcurve->getDlgLightcurve();
  ASSERT_EQ(curve->GetPoints()->size(), 600u);
  auto* search = OpenFromPeriodMenu<WndPeriodSearch>(*lightcurve, "onPeriodFind", "WndPeriodSearch");
  ASSERT_NE(search, nullptr);
  auto* manager = OpenFromPeriodMenu<WndPeriodManager>(*lightcurve, "onPeriodManageDual", "WndPeriodManager");
  ASSERT_NE(manager, nullptr);
  QTableWidget* table = manager->tablePeriods();
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(RowCells(table, 0), (std::vector<std::string>{"1", "---", "---", "---"}));
  EXPECT_EQ(RowCells(table, 1), (std::vector<std::string>{"2", "---", "---", "---"}));
  EXPECT_TRUE(manager->chkNoSub()->isChecked());

  // Before any search the update is refused, and an empty slot loads nothing.
  manager->btnUpdateP1()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Invalid solution -- please conduct a period search first.");
  manager->btnLoadP1()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Search parameters for this period have not yet been initialized.");

  const double p1 = Search(*search, "2.5", "4.5", "2000");
  EXPECT_NEAR(p1, testsupport::kTwoPeriodShortHours, 2.0 / 2000);
  const std::string p1Start = search->field(PeriodSearchField::kStart)->text().toStdString();
  manager->btnUpdateP1()->click();
  Flush();
  EXPECT_NEAR(std::stod(Cell(table, 0, 1)), p1, 1e-6) << "the period in the search window's hours";
  EXPECT_EQ(Cell(table, 0, 2), "---");
  EXPECT_NE(Cell(table, 0, 3), "---");
  // Choosing the menu item again brings the same manager forward with its slot.
  const std::string p1Row = Cell(table, 0, 1);
  ASSERT_EQ(OpenFromPeriodMenu<WndPeriodManager>(*lightcurve, "onPeriodManageDual", "WndPeriodManager"), manager);
  EXPECT_EQ(Cell(manager->tablePeriods(), 0, 1), p1Row);
  manager->chkSub1()->click();
  Flush();
  EXPECT_TRUE(manager->chkSub1()->isChecked());
  EXPECT_FALSE(manager->chkNoSub()->isChecked());

  const double p2 = Search(*search, "6", "9", "2000");
  EXPECT_NEAR(p2, testsupport::kTwoPeriodLongHours, 3.0 / 2000);
  manager->btnUpdateP2()->click();
  manager->chkSubBoth()->click();
  Flush();
  EXPECT_EQ(RowCells(table, 1)[0], "2");
  EXPECT_NEAR(std::stod(Cell(table, 1, 1)), p2, 1e-6);
  for (QCheckBox* box : {manager->chkNoSub(), manager->chkSub1(), manager->chkSub2()}) {
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
  }
  EXPECT_TRUE(manager->chkSubBoth()->isChecked());
  EXPECT_LT(testsupport::ScatterAboutMean(*curve->GetPoints()), 0.03);
  EXPECT_EQ(curve->GetPhotometryParam().subtractFlags, 3);

  // Days chosen in the search window: the table follows, and P1's search comes back with its
  // texts taken in days.
  search->comboTimeUnit()->setCurrentIndex(kTimeUnitDays);
  emit search->comboTimeUnit()->activated(kTimeUnitDays);
  Flush();
  EXPECT_NEAR(std::stod(Cell(table, 0, 1)), p1 / 24.0, 1e-6);
  manager->btnLoadP1()->click();
  Flush();
  EXPECT_EQ(search->field(PeriodSearchField::kStart)->text().toStdString(), p1Start);
  EXPECT_EQ(search->getDlgPeriodSearch()->GetSettings().stop, 4.5);
  EXPECT_EQ(search->getDlgPeriodSearch()->GetTimeUnit(), kTimeUnitDays);
  EXPECT_FALSE(GrabWindowToPng(*manager, appData_.File("wnd_period_manager.png")).isNull());
}

TEST_F(WndPeriodWindowsTest, TheListSortedByAHeaderClickSetsTheChosenRowsPeriod) {
  WndLightcurve* lightcurve = PlotTwoPeriods();
  ASSERT_NE(lightcurve, nullptr);
  auto* search = OpenFromPeriodMenu<WndPeriodSearch>(*lightcurve, "onPeriodFind", "WndPeriodSearch");
  ASSERT_NE(search, nullptr);
  const double found = Search(*search, "2.5", "4.5", "2000");
  EXPECT_NEAR(found, testsupport::kTwoPeriodShortHours, 2.0 / 2000);

  // The search opened the list with its candidates, best first.
  auto* list = dynamic_cast<WndPeriodList*>(norvex().getWindow("WndPeriodList"));
  ASSERT_NE(list, nullptr);
  list->window()->show();
  Flush();
  QTableWidget* table = list->tablePeriods();
  ASSERT_GT(table->rowCount(), 2);
  EXPECT_EQ(table->horizontalHeaderItem(1)->text().toStdString(), "Period (hours)");
  EXPECT_EQ(Cell(table, 0, 0), "1");
  EXPECT_NEAR(std::stod(Cell(table, 0, 1)), found, 1e-6);
  EXPECT_EQ(Cell(table, 0, 4), "1.000000");
  EXPECT_EQ(Cell(table, 0, 5), "1.000000");

  ClickHeader(table, 1);
  Flush();
  double shortest = 1e9;
  for (int row = 0; row < table->rowCount(); ++row) shortest = std::min(shortest, std::stod(Cell(table, row, 1)));
  EXPECT_EQ(std::stod(Cell(table, 0, 1)), shortest) << "sorted by Period the top row is the shortest";
  for (int row = 1; row < table->rowCount(); ++row) {
    EXPECT_LE(std::stod(Cell(table, row - 1, 1)), std::stod(Cell(table, row, 1))) << row;
  }
  CPeriodSearchDlg* dlg = search->getDlgPeriodSearch();
  EXPECT_NEAR(PeriodFromDays(kTimeUnitHours, dlg->GetPeriod()), found, 1e-9) << "a header click sets no period";
  table->selectRow(0);
  Flush();
  EXPECT_NEAR(PeriodFromDays(kTimeUnitHours, dlg->GetPeriod()), shortest, 1e-6);
  EXPECT_EQ(search->field(PeriodSearchField::kPeriod)->text().toStdString(), Cell(table, 0, 1));
  EXPECT_EQ(lightcurve->getDlgLightcurve()->GetPlotType(), 1) << "the light curve stays phased";

  // A second click sorts descending.
  ClickHeader(table, 1);
  Flush();
  EXPECT_GT(std::stod(Cell(table, 0, 1)), std::stod(Cell(table, 1, 1)));
  EXPECT_FALSE(GrabWindowToPng(*list, appData_.File("wnd_period_list.png")).isNull());
}

}  // namespace
}  // namespace windowtest
