// Shared set-up of the orbit window tests: opening a window from the main menu's Settings or
// Tools menu and waiting for queued work.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <functional>
#include <string>

#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"

namespace windowtest {

class OrbitSettingsWindowTest : public NorvexTest {
 protected:
  // Triggers `menu` > `item` of the main menu and returns the window registered as `name`.
  template <class T>
  T* OpenFromMenu(QMenuBar& bar, const char* menu, const char* item, const char* name) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    for (QAction* top : bar.actions()) {
      if (top->text() != menu || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == item) action->trigger();
      }
    }
    Flush();
    return dynamic_cast<T*>(norvex().getWindow(name));
  }
  template <class T>
  T* OpenFromSettingsMenu(QMenuBar& bar, const char* item, const char* name) {
    return OpenFromMenu<T>(bar, "Settings", item, name);
  }
  template <class T>
  T* OpenFromToolsMenu(QMenuBar& bar, const char* item, const char* name) {
    return OpenFromMenu<T>(bar, "Tools", item, name);
  }
  // Delivers events until done() holds or about a minute passed.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 6000 && !done(); ++i) {
      Flush();
      QThread::msleep(10);
    }
    return done();
  }
};

}  // namespace windowtest
