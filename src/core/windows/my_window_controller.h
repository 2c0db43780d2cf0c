// MyWindowController, the base of every window controller: it loads its window on first use with
// the common set-up, runs it modally with a return code, links a child window to its parent, sends
// close requests through the window registry, and keeps the window hidden while the program runs
// without windows.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/window_controller_link.h"
#include "core/windows/my_window.h"

class QEventLoop;

class MyWindowController : public QObject, public WindowControllerLink {
  Q_OBJECT

 public:
  // The controller of the window of that name (its registry name); the window loads on first use.
  explicit MyWindowController(std::string windowNibName);
  ~MyWindowController() override;

  const std::string& windowNibName() const { return m_windowNibName; }
  // The window, loaded (created, then windowDidLoad) on the first call.
  MyWindow* window();
  bool isWindowLoaded() const { return m_window != nullptr; }

  // Shows the window at the front; hides it while the program runs without windows.
  virtual void showWindow();
  // The window became the active window: the navigation bar refreshes.
  void windowDidBecomeKey();
  // The window is closing: a modal run ends with the return code; otherwise the user's close
  // hides the window (it stays registered) and, with full close set, releases the controller.
  void windowWillClose();

  void SetParent(MyWindowController* parent) { m_pParent = parent; }
  MyWindowController* getParent() const { return m_pParent; }

  // Asks the registry to close and release this window.
  void requestClose();
  // Closes the window; the registry calls it when it releases the controller. Controllers that own
  // a logic object override it: they destroy the logic, clear their pointer, then call this.
  virtual void doClose();
  // Releases this controller from the navigation bar, once.
  void doFullClose();
  // Runs once when doClose closes the window: an in-window menu bar drops its entries there, which
  // hold this controller as their receiver.
  void setReleaseHook(std::function<void()> hook) { m_releaseHook = std::move(hook); }

  // Centres the window on the main screen.
  void anchorWindowPosToScreenCenter();
  // Window background: grey 0.14 under a dark appearance, else grey 0.94.
  void applyWindowBackgroundTint();

  void setModal(bool modal) { m_bIsModal = modal; }
  bool isModal() const { return m_bIsModal; }
  void setReturnCode(int64_t code) { m_retCode = code; }
  int64_t getReturnCode() const { return m_retCode; }
  void setFullClose(bool fullClose) { m_bFullClose = fullClose; }

  // Runs the window modally until it closes; returns the code it ended with (the return code,
  // 0 unless set, when closed from its title bar). Without windows nobody could close it, so it
  // returns the return code at once.
  int64_t runModal();
  // The next runModal is modal to that window only (a sheet over it) instead of the application.
  void setSheetParent(MyWindow* parent) { m_pSheetParent = parent; }
  // The OK handler's step: sets the return code, ends the modal run with it and closes the window.
  void endModal(int64_t code);

  void OrderFront() override;
  void OrderOut() override;
  void RequestClose() override;

 protected:
  // The common set-up; a subclass calls it first in its own windowDidLoad.
  virtual void windowDidLoad();
  // Shows this window's child window of that registry name (made when needed), or releases it.
  void ShowChildWindow(const char* name, bool show);

 private:
  void stopModalWithCode(int64_t code);

  std::string m_windowNibName;
  std::unique_ptr<MyWindow> m_window;
  bool m_bIsModal = false;
  int64_t m_retCode = 0;
  bool m_bRequestedClose = false;
  bool m_bFullClose = false;
  bool m_bClosingFromCode = false;  // doClose is closing the window: not the user's close
  QPointer<MyWindowController> m_pParent;
  QPointer<MyWindow> m_pSheetParent;
  QEventLoop* m_pModalLoop = nullptr;
  std::function<void()> m_releaseHook;
  int64_t m_modalResponse = 0;
};
