// What the controller asks of the program's window layer: catalogue windows by name, modal runs and
// the main menu. The Qt main object implements it; without one (logic tests, tools) no window exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/window_controller_link.h"

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Main thread. show true opens the catalogue window, or re-creates or just shows an open one as
  // its catalogue row says; show false closes and releases it.
  virtual void ShowCatalogWindow(const std::string& name, bool show) = 0;
  // Main thread. Whether the catalogue window has a window of its own; the others open as a
  // placeholder that says they are not available.
  virtual bool HasWindowClass(const std::string& name) = 0;
  // Main thread. The registered controller of that window, or null.
  virtual WindowControllerLink* FindWindow(const std::string& name) = 0;
  // Main thread. Creates the window outside the registry, lets `prepare` set up its controller, runs
  // it modally, lets `collect` read it back and releases it; returns the modal response. An
  // unknown name returns 0 without calling either.
  virtual int64_t RunModalWindow(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                                 const std::function<void(WindowControllerLink&)>& collect) = 0;

  // Main thread. A new window of that class outside the registry, several of which may be open;
  // prepare, when given, sets up the controller before its window loads. Null when the class is
  // unknown or there is no window layer.
  virtual WindowControllerLink* AddUnregisteredWindow(
      const std::string& /*name*/, const std::function<void(WindowControllerLink&)>& /*prepare*/ = nullptr) {
    return nullptr;
  }

  // The main menu, main thread: titles of the top-level menus in order, and of one menu's items.
  virtual std::vector<std::string> MenuTitles() = 0;
  virtual std::vector<std::string> MenuItemTitles(size_t menu) = 0;
  virtual void RemoveMenu(size_t menu) = 0;
  virtual void SetMenuItemHidden(size_t menu, size_t item, bool hidden) = 0;
  // The check mark of Network > Enable Cluster Operation.
  virtual void SetClusterMenuItemChecked(bool checked) = 0;
  // Appends an item to the submenu of the first top-level menu titled "Plugins" in any case (an
  // item without a title compares as the empty text); a submenu titled "Plugins" is made when that
  // menu has none. Choosing the item calls chosen on the main thread. False, adding nothing, when
  // there is no such menu.
  virtual bool AddPluginsMenuItem(const std::string& title, std::function<void()> chosen) = 0;

  // Start-up, main thread: arms the one-shot 0.01 s timer whose step is CAppCore::OnStartTimer.
  virtual void ContinueProgram() = 0;
  // Arms the one-shot timer of that interval whose step is CAppCore::OnCmdLineTimer.
  virtual void SetTimerHandleCmdLine(double seconds) = 0;
  // Ends the application loop; the process exits with that status.
  virtual void QuitApplication(int status) = 0;
};
