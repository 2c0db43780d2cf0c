// The main application object: window registry, navigation list, status sink and window host.
#include "controller/windows/norvex.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "controller/app_core.h"
#include "controller/tracking/tracker_config_host.h"
#include "core/appearance.h"
#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "controller/windows/load_progress_windows.h"
#include "orbits/load_progress_sink.h"
#include "platform/machine.h"
#include "tracking/windows/wnd_config_tracker_adaptive.h"
#include "tracking/windows/wnd_min_threshold.h"

// Keeps the program's window controllers alive, opens, re-creates and closes them, and lets
// CAppCore act on windows and menus. A request to open goes from showWindow through createWindow
// to the class registry; setWindow then stores the controller, and AddWindow lists its window and
// refreshes the navigation bar. Closing goes through releaseWindowController, and the controller
// object is deleted later from the event loop. Ownership sits in m_dictWindows, m_unregistered and
// m_pWndImageManager, while m_arrWindows only refers to windows. The menu methods have no effect
// until setMainMenu has supplied the bar.
Norvex* g_pNorvex = nullptr;

namespace {

// A menu title as the user reads it, without the mnemonic marker.
std::string PlainTitle(const QString& title) { return QString(title).remove('&').toStdString(); }

// Deletes the controller once control is back in the event loop, so that a controller may ask for
// its own release from inside one of its window's handlers.
void DeleteLater(std::unique_ptr<MyWindowController> controller) {
  // The unique_ptr gives up ownership here; from then on the posted deletion event is what frees
  // the controller.
  if (controller) controller.release()->deleteLater();
}

}  // namespace

Norvex::Norvex() {
  // Published before CAppCore is made, so code run by its constructor can already reach this
  // object, though GetAppCore still returns null at that point.
  g_pNorvex = this;
  SetWindowRegistryHost(this);
  m_strSerialNumber = platform::MachineIdentifier();
  m_pAppCore = std::make_unique<CAppCore>();
  m_pAppCore->SetWindowHost(this);
  // The adaptive configuration window reads the loaded set through the controller.
  auto trackerConfigHost = std::make_shared<AppCoreTrackerConfigHost>(*m_pAppCore);
  // Both factories hold the same shared host, which therefore lives as long as the class registry
  // keeps them. The windows receive only a raw pointer to it, and the host refers to *m_pAppCore,
  // so they must be gone before the controller is.
  m_windowClasses.Register("WndConfigTrackerAdaptive", [trackerConfigHost](const std::string& name) {
    return std::make_unique<WndConfigTrackerAdaptive>(name, trackerConfigHost.get());
  });
  m_windowClasses.Register("WndMinThreshold", [trackerConfigHost](const std::string& name) {
    return std::make_unique<WndMinThreshold>(name, trackerConfigHost.get());
  });
  // Installed only once m_pAppCore exists: the first status line opens a window, and showWindow
  // asks the controller whether the run is interactive.
  InstallStatusSink(this);
  m_pLoadProgress = std::make_unique<LoadProgressWindows>(m_pAppCore.get());
  SetLoadProgressSink(m_pLoadProgress.get());
  // The theme counts as dark when the window background is in the lower half of the lightness
  // range: a grey of 32 gives 32/255 = 0.13 and is dark, a grey of 240 gives 0.94 and is not.
  SetDarkAppearanceCheck([] { return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5; });
  // When the chooser returns no path, the controller receives an empty string.
  m_pAppCore->SetFileChooser([](const std::string& extension, const std::string& title) {
    return FileChooser::openFileType(extension, title).value_or(std::string());
  });
}

// The order matters. The timers stop first because their steps call the controller, and the sink
// goes before the windows so that a late status line cannot reopen one. The windows are released
// while the controller still exists, since some of them read from it.
Norvex::~Norvex() {
  SetDarkAppearanceCheck(nullptr);
  m_timerImageManager.Stop();
  m_timerCmdLine.Stop();
  RemoveStatusSink(this);
  // Cleared only while it is still this object's own sink; one installed by someone else since
  // then stays. The registry host and g_pNorvex are treated the same way below.
  if (GetLoadProgressSink() == m_pLoadProgress.get()) SetLoadProgressSink(nullptr);
  m_pAppCore->SetWindowHost(nullptr);
  releaseAll();
  m_pAppCore.reset();
  if (GetWindowRegistryHost() == this) SetWindowRegistryHost(nullptr);
  if (g_pNorvex == this) g_pNorvex = nullptr;
}

void Norvex::releaseAll() {
  // Everything is moved into a local list before the first close, so a close handler that looks up
  // or releases a window finds the registry empty and cannot disturb this loop.
  std::vector<std::unique_ptr<MyWindowController>> controllers;
  for (auto& [name, controller] : m_dictWindows) controllers.push_back(std::move(controller));
  m_dictWindows.clear();
  for (auto& controller : m_unregistered) controllers.push_back(std::move(controller));
  m_unregistered.clear();
  controllers.push_back(std::move(m_pWndImageManager));
  for (auto& controller : controllers) {
    // A controller without a loaded window has no frame to save and nothing to close; it is just
    // destroyed with the list.
    if (!controller || !controller->isWindowLoaded()) continue;
    const std::string& autosaveName = controller->window()->frameAutosaveName();
    if (!autosaveName.empty()) controller->window()->saveFrameUsingName(autosaveName);
    controller->doClose();
  }
  controllers.clear();
  m_arrWindows.clear();
  // Controllers released earlier wait for the event loop; nothing of them may outlive this object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Needs m_pAppCore, so it may be called only between the controller's creation and its reset in
// the destructor.
bool Norvex::IsInteractive() const { return m_pAppCore->IsInteractive(); }

MyWindowController* Norvex::getWindow(const std::string& name) const {
  const auto it = m_dictWindows.find(name);
  // A name stored with a null controller gives the same answer as an unknown name.
  return it == m_dictWindows.end() ? nullptr : it->second.get();
}

MyWindowController* Norvex::setWindow(const std::string& name, std::unique_ptr<MyWindowController> controller) {
  MyWindowController* stored = controller.get();
  // The new controller is in place before the old one closes, so a lookup of the name during that
  // close finds the new one. The local pointer keeps the old one alive until its deletion is
  // posted.
  std::unique_ptr<MyWindowController> previous = std::exchange(m_dictWindows[name], std::move(controller));
  if (previous) {
    releaseWindowController(previous.get(), previous->getParent());
    DeleteLater(std::move(previous));
  }
  return stored;
}

MyWindowController* Norvex::createWindow(const std::string& name, MyWindowController* parent) {
  std::unique_ptr<MyWindowController> controller = m_windowClasses.Create(name);
  if (!controller) {
    std::fprintf(stderr, "Norvex: no window class named %s\n", name.c_str());
    return nullptr;
  }
  MyWindowController* created = setWindow(name, std::move(controller));
  if (parent) {
    // Attached only after registration, because setWindow may first have to close an older window
    // of the same name.
    created->SetParent(parent);
    parent->window()->addChildWindow(created->window());
  }
  return created;
}

MyWindowController* Norvex::showWindow(const std::string& name, bool show, bool addToNavBar, bool reinitialize,
                                       MyWindowController* parent) {
  MyWindowController* controller = getWindow(name);
  if (!show) {
    if (controller) releaseWindowControllerByKey(name, parent);
    return nullptr;
  }
  if (!controller || reinitialize) {
    // An open window is re-created at the place it had.
    const QRect frame = controller && controller->isWindowLoaded() ? controller->window()->frame() : QRect();
    if (controller) releaseWindowControllerByKey(name, parent);
    controller = createWindow(name, parent);
    if (!controller) return nullptr;
    if (frame.isValid()) controller->window()->setFrame(frame, IsInteractive());
    // Reached only for a newly created window, so showing one that is kept does not list it a
    // second time.
    if (addToNavBar) AddWindow(controller->window());
  }
  if (IsInteractive()) {
    controller->showWindow();
  } else {
    controller->window()->orderOut();
  }
  return controller;
}

void Norvex::releaseWindowControllerByKey(const std::string& name, MyWindowController* parent) {
  MyWindowController* controller = getWindow(name);
  if (!controller) return;
  releaseWindowController(controller, parent);
  // Releasing may have replaced or removed the entry; only this controller's entry goes.
  const auto it = m_dictWindows.find(name);
  if (it == m_dictWindows.end() || it->second.get() != controller) return;
  std::unique_ptr<MyWindowController> released = std::move(it->second);
  // The entry is erased before the deletion is posted, so the name is free for a new window at
  // once.
  m_dictWindows.erase(it);
  DeleteLater(std::move(released));
}

// Works for registered and unregistered controllers alike, but ends ownership only for those in
// m_unregistered. For a registered one the caller, releaseWindowControllerByKey or setWindow,
// disposes of the object.
void Norvex::releaseWindowController(MyWindowController* controller, MyWindowController* parent) {
  if (!controller) return;
  RemoveWindow(controller);
  if (controller->isWindowLoaded()) {
    MyWindow* w = controller->window();
    if (parent && parent->isWindowLoaded()) parent->window()->removeChildWindow(w);
    // The window may hang on a parent other than the one passed in, or the caller may have passed
    // none, so the actual parent is asked as well.
    if (MyWindow* attachedTo = w->parentWindow()) attachedTo->removeChildWindow(w);
  }
  // Searched after the close, so changes a close handler makes to the list cannot leave a stale
  // iterator.
  const auto it = std::find_if(m_unregistered.begin(), m_unregistered.end(),
                               [controller](const auto& c) { return c.get() == controller; });
  if (it != m_unregistered.end()) {
    std::unique_ptr<MyWindowController> released = std::move(*it);
    m_unregistered.erase(it);
    DeleteLater(std::move(released));
  }
}

void Norvex::AddWindow(MyWindow* window) {
  if (!window) return;
  // No check for duplicates: a window added twice is listed twice, and RemoveWindow takes out both
  // entries.
  m_arrWindows.emplace_back(window);
  UpdateNavBar();
}

void Norvex::RemoveWindow(MyWindowController* controller) {
  if (!controller->isWindowLoaded()) {
    controller->doClose();
    return;
  }
  MyWindow* w = controller->window();
  // The frame has to be saved while the window is still open; an empty autosave name means that it
  // is not remembered.
  if (!w->frameAutosaveName().empty()) w->saveFrameUsingName(w->frameAutosaveName());
  controller->doClose();
  // Also drops entries whose window has been destroyed meanwhile, which QPointer has turned to
  // null.
  std::erase_if(m_arrWindows, [w](const QPointer<MyWindow>& listed) { return listed == w || !listed; });
}

std::vector<MyWindow*> Norvex::getArrWindows() const {
  // Returns a copy, so a caller can walk it while windows join or leave the list. The pointers
  // themselves are good only as long as the windows live.
  std::vector<MyWindow*> windows;
  for (const QPointer<MyWindow>& w : m_arrWindows) {
    if (w) windows.push_back(w);
  }
  return windows;
}

MyWindowController* Norvex::showCatalogWindow(const std::string& name, bool show) {
  const WindowCatalogEntry* entry = FindCatalogWindow(name);
  // Only catalogue rows of kind kAccessor may be opened this way; an unknown name or another kind
  // is reported and gives null.
  if (!entry || entry->kind != WindowKind::kAccessor) {
    std::fprintf(stderr, "Norvex: %s is not shown through the catalogue\n", name.c_str());
    return nullptr;
  }
  return showWindow(name, show, entry->addToNavBar, entry->reinitialize, nullptr);
}

MyWindowController* Norvex::showChildWindow(const std::string& name, bool show, MyWindowController* parent) {
  // An open child is re-created on every show rather than kept, and each new one joins the
  // navigation list.
  return showWindow(name, show, true, true, parent);
}

void Norvex::InitImageManager() {
  // Held apart from m_dictWindows, so getWindow does not find it by name. The class must already
  // be registered, as the result is used at once.
  m_pWndImageManager = m_windowClasses.Create("WndImageManager");
  if (IsInteractive()) {
    m_pWndImageManager->showWindow();
  } else {
    m_pWndImageManager->window()->orderOut();
  }
}

void Norvex::InitNavBar() {
  if (getWndNavBar()) return;
  // Added directly instead of through AddWindow, since there is no bar to refresh yet; the
  // UpdateNavBar below covers it. The bar itself is shown without being listed.
  if (m_pWndImageManager) m_arrWindows.emplace_back(m_pWndImageManager->window());
  showWindow("WndNavBar", true, false, false, nullptr);
  UpdateNavBar();
}

void Norvex::doActionViewImages() { m_pAppCore->RunMedianCombine(); }

void Norvex::UpdateNavBar() {
  // Does nothing while the bar is missing, or when its controller does not implement NavBarView.
  if (auto* navBar = dynamic_cast<NavBarView*>(getWndNavBar())) navBar->refreshNavBar();
}

MyWindowController* Norvex::addUnregisteredWindow(const std::string& name,
                                                  const std::function<void(WindowControllerLink&)>& prepare) {
  std::unique_ptr<MyWindowController> controller = m_windowClasses.Create(name);
  if (!controller) return nullptr;
  // Runs before the window is requested, so the window can be built from what prepare has set.
  if (prepare) prepare(*controller);
  MyWindowController* added = controller.get();
  m_unregistered.push_back(std::move(controller));
  AddWindow(added->window());
  added->showWindow();
  return added;
}

MyWindowController* Norvex::addDlgFindOrbResult() { return addUnregisteredWindow("WndFindOrbOnlineResult"); }

void Norvex::AddStatusLine(const std::string& text, bool wantTimestamp) {
  MyWindowController* status = getWndStatus();
  // Returns null when the class is not registered; the cast below then yields null too and the
  // line goes to the standard error.
  if (!status) status = showWindow("WndStatus", true, true, false, nullptr);
  if (auto* sink = dynamic_cast<StatusSink*>(status)) {
    sink->AddStatusLine(text, wantTimestamp);
  } else {
    // Until the status window can show lines they go to the standard error, as without a sink.
    std::fputs(FormatStatusLineNow(text, wantTimestamp).c_str(), stderr);
  }
}

void Norvex::ClearStatus() {
  if (auto* sink = dynamic_cast<StatusSink*>(getWndStatus())) sink->ClearStatus();
}

void Norvex::AppDidBecomeActive() {
  if (m_bActivatedOnce) return;
  // Set before the loop, so an activation caused by raising a window returns at once.
  m_bActivatedOnce = true;
  for (MyWindow* w : getArrWindows()) {
    if (!w->isClosedByUser()) w->makeKeyAndOrderFront();
  }
}

void Norvex::setMainMenu(QMenuBar* menuBar, QAction* clusterItem) {
  m_pMainMenu = menuBar;
  m_pClusterItem = clusterItem;
}

void Norvex::menuWindowWillClose() {
  if (MessageBox("Quit Norvex?", "The menus are in this window: closing it ends the program.",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  m_pAppCore->RequestExit();
}

void Norvex::continueProgram() {
  m_timerImageManager.Start(0.01, false, [this] { handleTimerImageManager(); });
}

void Norvex::handleTimerImageManager() { m_pAppCore->OnStartTimer(); }

void Norvex::setTimerHandleCmdLine(double seconds) {
  m_timerCmdLine.Start(seconds, false, [this] { handleTimerCmdLine(); });
}

void Norvex::handleTimerCmdLine() { m_pAppCore->OnCmdLineTimer(); }

void Norvex::QuitApplication(int status) {
  // Stored first because QCoreApplication::exit has no effect while no event loop is running; a
  // request made before the loop starts can still be read from exitStatus.
  m_exitStatus = status;
  QCoreApplication::exit(status);
}

void Norvex::ShowCatalogWindow(const std::string& name, bool show) { showCatalogWindow(name, show); }

// The controller belongs to this call alone: it is neither registered nor listed, so FindWindow
// does not see it. For an unknown class the result is 0 and neither callback runs.
int64_t Norvex::RunModalWindow(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                               const std::function<void(WindowControllerLink&)>& collect) {
  std::unique_ptr<MyWindowController> controller = m_windowClasses.Create(name);
  if (!controller) return 0;
  controller->window();
  if (prepare) prepare(*controller);
  const int64_t response = controller->runModal();
  // Runs before the close, while the window still holds what the user entered.
  if (collect) collect(*controller);
  controller->doClose();
  DeleteLater(std::move(controller));
  return response;
}

std::vector<std::string> Norvex::MenuTitles() {
  std::vector<std::string> titles;
  if (!m_pMainMenu) return titles;
  for (QAction* action : m_pMainMenu->actions()) titles.push_back(PlainTitle(action->text()));
  return titles;
}

std::vector<std::string> Norvex::MenuItemTitles(size_t menu) {
  std::vector<std::string> titles;
  if (!m_pMainMenu || menu >= static_cast<size_t>(m_pMainMenu->actions().size())) return titles;
  if (QMenu* submenu = m_pMainMenu->actions()[static_cast<qsizetype>(menu)]->menu()) {
    // Separators and hidden items count as entries too, so positions here match the item index of
    // SetMenuItemHidden.
    for (QAction* action : submenu->actions()) titles.push_back(PlainTitle(action->text()));
  }
  return titles;
}

void Norvex::RemoveMenu(size_t menu) {
  if (!m_pMainMenu || menu >= static_cast<size_t>(m_pMainMenu->actions().size())) return;
  // Later menus move up by one: after removing index 1 from File, Edit, Network, index 1 is
  // Network. Callers that remove several should start from the highest index.
  m_pMainMenu->removeAction(m_pMainMenu->actions()[static_cast<qsizetype>(menu)]);
}

void Norvex::SetMenuItemHidden(size_t menu, size_t item, bool hidden) {
  if (!m_pMainMenu || menu >= static_cast<size_t>(m_pMainMenu->actions().size())) return;
  QMenu* submenu = m_pMainMenu->actions()[static_cast<qsizetype>(menu)]->menu();
  if (!submenu || item >= static_cast<size_t>(submenu->actions().size())) return;
  // Hiding keeps the item in its place, so other item indexes stay valid.
  submenu->actions()[static_cast<qsizetype>(item)]->setVisible(!hidden);
}

bool Norvex::AddPluginsMenuItem(const std::string& title, std::function<void()> chosen) {
  if (!m_pMainMenu) return false;
  for (QAction* entry : m_pMainMenu->actions()) {
    // Compared without the mnemonic marker and without regard to case, so "&plugins" matches as
    // well.
    if (QString::fromStdString(PlainTitle(entry->text())).compare("Plugins", Qt::CaseInsensitive) != 0) continue;
    QMenu* submenu = entry->menu();
    if (!submenu) {
      // The bar is made the parent because QAction::setMenu does not take ownership of the menu.
      submenu = new QMenu("Plugins", m_pMainMenu);
      entry->setMenu(submenu);
    }
    QAction* item = submenu->addAction(QString::fromStdString(title));
    // With the item as context object, the connection and the stored callback go away together
    // with the item.
    QObject::connect(item, &QAction::triggered, item, [chosen = std::move(chosen)] { chosen(); });
    return true;
  }
  return false;
}

void Norvex::SetClusterMenuItemChecked(bool checked) {
  if (!m_pClusterItem) return;
  // An action that is not checkable shows no mark, so this comes first. setChecked emits toggled
  // but not triggered, so a handler connected to triggered does not run.
  m_pClusterItem->setCheckable(true);
  m_pClusterItem->setChecked(checked);
}
