// The release of a window's menu bar when the window closes.
#include "ui/windows/menu_bar_release.h"

#include <QPointer>

#include "core/windows/my_window_controller.h"
#include "ui/windows/my_menu_bar_view.h"

void ReleaseMenuBarOnClose(MyWindowController* controller, MyMenuBarView* menuBar) {
  controller->setReleaseHook([bar = QPointer<MyMenuBarView>(menuBar)] {
    if (bar) bar->doRelease();
  });
}
