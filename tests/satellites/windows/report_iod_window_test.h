// Shared set-up of the IOD report window's tests: the program with its main menu, the window
// opened from Satellites > "TLE Generator" and its in-window menu items chosen by action.
#pragma once

#include <memory>

#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "satellites/windows/wnd_report_iod.h"
#include "support/recording_message_box.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {

class ReportIODWindowTest : public MainMenuTest {
 protected:
  // The window from its main-menu item; null when the item or the window class is missing.
  WndReportIOD* OpenFromMenu() {
    QAction* item = FindMenuItem(*menuBar_, "Satellites", "TLE Generator");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndReportIOD*>(norvex().getWindow("WndReportIOD"));
  }
  // Chooses the in-window menu item of that action; false when there is none or it is disabled.
  static bool Choose(WndReportIOD& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item != nullptr && item->invokeIfEnabled();
  }

  testsupport::RecordingMessageBox alerts_;
};

}  // namespace windowtest
