// What window controllers ask of the program's main object: the navigation bar and their release
// from the window registry. The main object installs itself; without one these steps are skipped.
#pragma once

#include <string>

class MyWindow;
class MyWindowController;

class WindowRegistryHost {
 public:
  virtual ~WindowRegistryHost() = default;
  // The navigation bar's controller; null while it is not open.
  virtual MyWindowController* getWndNavBar() const = 0;
  virtual void UpdateNavBar() = 0;
  // Lists a window that the registry does not hold (a companion a controller makes itself) in the
  // navigation bar, with its box, until the window goes.
  virtual void AddWindow(MyWindow* window) = 0;
  // The registered controller of that name, or null.
  virtual MyWindowController* getWindow(const std::string& name) const = 0;
  // Opens (show true; an open one is re-created) or releases the window of that name as the
  // parent's child.
  virtual MyWindowController* showChildWindow(const std::string& name, bool show, MyWindowController* parent) = 0;
  // Closes and releases the registered window of that name.
  virtual void releaseWindowControllerByKey(const std::string& name, MyWindowController* parent) = 0;
  // Saves the frame, closes the window and takes it off the navigation list.
  virtual void releaseWindowController(MyWindowController* controller, MyWindowController* parent) = 0;
};

// Main thread. nullptr removes the host.
void SetWindowRegistryHost(WindowRegistryHost* host);
WindowRegistryHost* GetWindowRegistryHost();
