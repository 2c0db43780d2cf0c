// Norvex, the one main application object: it owns the window registry (window controllers by
// name), the ordered list of windows of the navigation bar, the image manager window, the
// image-loading lock and the controller CAppCore, and it is the status sink and the controller's
// window host. Everything but the status sink runs on the main thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/status_log.h"
#include "core/window_host.h"
#include "core/windows/my_window_controller.h"
#include "core/windows/window_registry_host.h"
#include "controller/windows/window_class_registry.h"
#include "platform/main_thread.h"

class CAppCore;
class QAction;
class QMenuBar;

// What the navigation bar's controller offers the registry.
class NavBarView {
 public:
  virtual ~NavBarView() = default;
  virtual void refreshNavBar() = 0;
};

class LoadProgressWindows;

class Norvex : public QObject, public WindowHost, public WindowRegistryHost, public StatusSink {
  Q_OBJECT

 public:
  // Publishes itself in g_pNorvex, creates the controller, and becomes its window host, the window
  // registry host and the status sink. Create it after the QApplication and the main-thread back end.
  Norvex();
  // The program keeps the object until it ends; tests destroy it: windows are released, their
  // frames saved, and the controller goes.
  ~Norvex() override;
  Norvex(const Norvex&) = delete;
  Norvex& operator=(const Norvex&) = delete;

  CAppCore* GetAppCore() const { return m_pAppCore.get(); }
  WindowClassRegistry& windowClasses() { return m_windowClasses; }

  // The registry.
  MyWindowController* getWindow(const std::string& name) const override;
  // Stores the controller under the name (a controller stored there before is closed and released).
  MyWindowController* setWindow(const std::string& name, std::unique_ptr<MyWindowController> controller);
  // A new registered controller of the class of that name, not shown; with a parent its window
  // becomes a child of the parent's. Null for a name without a class.
  MyWindowController* createWindow(const std::string& name, MyWindowController* parent);
  // show false releases the window and returns null. show true creates a missing window; an open
  // one is re-created at its frame (reinitialize) or kept; the window comes to the front (stays
  // hidden without windows) and the controller is returned.
  MyWindowController* showWindow(const std::string& name, bool show, bool addToNavBar, bool reinitialize,
                                 MyWindowController* parent);
  // Closes and releases the registered window of that name; nothing for a name not registered.
  void releaseWindowControllerByKey(const std::string& name, MyWindowController* parent) override;
  // Saves the frame, closes the window and takes it off the navigation list; a registered
  // controller keeps its registry entry until the next show of its name replaces it.
  void releaseWindowController(MyWindowController* controller, MyWindowController* parent) override;
  // Appends the window to the navigation list and refreshes the navigation bar.
  void AddWindow(MyWindow* window) override;
  // Saves the frame under the controller's autosave name, closes the window, takes it off the list.
  void RemoveWindow(MyWindowController* controller);
  // The navigation list, in the order the windows joined.
  std::vector<MyWindow*> getArrWindows() const;

  // The catalogue accessors: show by the window's catalogue row, or as a child of parent.
  MyWindowController* showCatalogWindow(const std::string& name, bool show);
  MyWindowController* showChildWindow(const std::string& name, bool show, MyWindowController* parent) override;

  void InitImageManager();
  MyWindowController* getWndImageManager() const { return m_pWndImageManager.get(); }
  // Opens the navigation bar once, with the image manager's window first in the list.
  void InitNavBar();
  void UpdateNavBar() override;
  // Action > View Images: the median combine of the listed images.
  void doActionViewImages();
  MyWindowController* getWndNavBar() const override { return getWindow("WndNavBar"); }
  // A new online orbit result window outside the registry; several may be open.
  MyWindowController* addDlgFindOrbResult();

  MyWindowController* getWndStatus() const { return getWindow("WndStatus"); }
  // The status sink: the first line opens the status window.
  void AddStatusLine(const std::string& text, bool wantTimestamp) override;
  void ClearStatus() override;

  std::mutex& getLockLoadImages() { return m_lockLoadImages; }
  // The machine's identifier; empty when the machine reports none.
  const std::string& getSerialNumber() const { return m_strSerialNumber; }
  // On the first activation of the process, every listed window the user has not closed comes
  // to the front; later activations do nothing.
  void AppDidBecomeActive();
  // The main menu and its Network > Enable Cluster Operation item (not owned).
  void setMainMenu(QMenuBar* menuBar, QAction* clusterItem);
  // The user closes the window of the main menu: asked whether to quit, the program ends as
  // File > Exit ends it; otherwise nothing happens and the window stays.
  void menuWindowWillClose();

  // WindowHost.
  void ShowCatalogWindow(const std::string& name, bool show) override;
  bool HasWindowClass(const std::string& name) override { return m_windowClasses.HasClass(name); }
  WindowControllerLink* FindWindow(const std::string& name) override { return getWindow(name); }
  int64_t RunModalWindow(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                         const std::function<void(WindowControllerLink&)>& collect) override;
  std::vector<std::string> MenuTitles() override;
  std::vector<std::string> MenuItemTitles(size_t menu) override;
  void RemoveMenu(size_t menu) override;
  void SetMenuItemHidden(size_t menu, size_t item, bool hidden) override;
  void SetClusterMenuItemChecked(bool checked) override;
  bool AddPluginsMenuItem(const std::string& title, std::function<void()> chosen) override;
  // The two start-up timers: continueProgram arms the 0.01 s one, whose step is the controller's
  // OnStartTimer; that step arms the command-line timer, whose step is OnCmdLineTimer.
  void ContinueProgram() override { continueProgram(); }
  void SetTimerHandleCmdLine(double seconds) override { setTimerHandleCmdLine(seconds); }
  // Leaves the application loop with that status; the status is also kept for exitStatus.
  void QuitApplication(int status) override;

  void continueProgram();
  void handleTimerImageManager();
  void setTimerHandleCmdLine(double seconds);
  void handleTimerCmdLine();
  // The status asked for by QuitApplication; none while the program is to keep running.
  std::optional<int> exitStatus() const { return m_exitStatus; }

 private:
  bool IsInteractive() const;
  // The controller, made by the class registry, is kept outside the registry and listed.
  MyWindowController* addUnregisteredWindow(const std::string& name,
                                            const std::function<void(WindowControllerLink&)>& prepare = nullptr);
  WindowControllerLink* AddUnregisteredWindow(const std::string& name,
                                              const std::function<void(WindowControllerLink&)>& prepare) override {
    return addUnregisteredWindow(name, prepare);
  }
  // Closes and deletes every controller, saving the frames of the loaded windows.
  void releaseAll();

  std::unique_ptr<MyWindowController> m_pWndImageManager;
  std::mutex m_lockLoadImages;
  std::map<std::string, std::unique_ptr<MyWindowController>> m_dictWindows;
  std::vector<std::unique_ptr<MyWindowController>> m_unregistered;
  std::string m_strSerialNumber;
  std::vector<QPointer<MyWindow>> m_arrWindows;
  bool m_bActivatedOnce = false;
  platform::Timer m_timerImageManager;
  platform::Timer m_timerCmdLine;
  std::optional<int> m_exitStatus;
  QPointer<QMenuBar> m_pMainMenu;
  QPointer<QAction> m_pClusterItem;
  WindowClassRegistry m_windowClasses;
  std::unique_ptr<CAppCore> m_pAppCore;
  std::unique_ptr<LoadProgressWindows> m_pLoadProgress;  // the element store's progress sink
};

// The main object; null before it is made and after it is destroyed.
extern Norvex* g_pNorvex;
