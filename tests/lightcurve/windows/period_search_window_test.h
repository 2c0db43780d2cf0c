// The program with Eros plotted and the period search window at hand, for the tests of the search
// window and the windows it fills: PlotEros imports and plots the file through the photometry
// window, FindPeriod opens the search from Period > Find Period..., EnterSearch types a search as a
// user would, ChooseUnit picks a unit and WaitIdle waits until the search has ended.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "lightcurve/windows/photometry_window_test.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_period_search.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {

class PeriodSearchWindowTest : public PhotometryWindowTest {
 protected:
  // Eros imported and all its sets plotted from the photometry window's Graph menu.
  WndLightcurve* PlotEros() {
    WndPhotometry* photometry = Open();
    if (photometry == nullptr) return nullptr;
    ScriptPanels((testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string(), "");
    photometry->viewMenuBar()->getMenuItemWithSelector("onFileImportALCDEF")->invokeIfEnabled();
    Flush();
    photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled();
    Flush();
    return dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  }
  // The search window from the light-curve window's Period > Find Period...
  WndPeriodSearch* FindPeriod(WndLightcurve& lightcurve) {
    MyMenuItem* item = lightcurve.viewMenuBar()->getMenuItemWithSelector("onPeriodFind");
    if (item == nullptr || !item->invokeIfEnabled()) return nullptr;
    Flush();
    return dynamic_cast<WndPeriodSearch*>(norvex().getWindow("WndPeriodSearch"));
  }
  // The range, steps and order typed and chosen as a user would.
  static void EnterSearch(WndPeriodSearch& wnd, const char* start, const char* stop, const char* steps, int order) {
    wnd.field(PeriodSearchField::kStart)->setText(start);
    wnd.field(PeriodSearchField::kStop)->setText(stop);
    wnd.field(PeriodSearchField::kSteps)->setText(steps);
    wnd.comboFitOrder()->setCurrentIndex(order - 1);
    emit wnd.comboFitOrder()->activated(order - 1);
  }
  // The unit chosen from the unit pop-up as a user would.
  static void ChooseUnit(WndPeriodSearch& wnd, int unit) {
    wnd.comboTimeUnit()->setCurrentIndex(unit);
    emit wnd.comboTimeUnit()->activated(unit);
  }
  static bool WaitIdle(WndPeriodSearch& wnd) {
    return PumpUntil([&wnd] { return wnd.btnFindPeriod()->text() == "Find Period" && wnd.btnFindPeriod()->isEnabled(); },
                     120);
  }
};

}  // namespace windowtest
