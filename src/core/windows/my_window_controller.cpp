// The window controller base.
#include "core/windows/my_window_controller.h"

#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "core/windows/window_registry_host.h"

MyWindowController::MyWindowController(std::string windowNibName) : m_windowNibName(std::move(windowNibName)) {}

MyWindowController::~MyWindowController() {
  if (m_pModalLoop) m_pModalLoop->quit();
  if (m_window) m_window->detachController();
}

MyWindow* MyWindowController::window() {
  if (!m_window) {
    m_window = std::make_unique<MyWindow>(this);
    windowDidLoad();
  }
  return m_window.get();
}

void MyWindowController::windowDidLoad() { applyWindowBackgroundTint(); }

void MyWindowController::showWindow() {
  if (RunsWithWindows()) {
    window()->makeKeyAndOrderFront();
  } else {
    window()->orderOut();
  }
}

void MyWindowController::windowDidBecomeKey() {
  if (WindowRegistryHost* host = GetWindowRegistryHost()) host->UpdateNavBar();
}

void MyWindowController::windowWillClose() {
  if (m_bIsModal) {
    stopModalWithCode(m_retCode);
    return;
  }
  if (m_bClosingFromCode) return;
  if (m_window) m_window->setClosedByUser(true);
  if (m_bFullClose) doFullClose();
}

void MyWindowController::requestClose() {
  if (WindowRegistryHost* host = GetWindowRegistryHost()) {
    host->releaseWindowControllerByKey(m_windowNibName, m_pParent);
  }
}

void MyWindowController::doClose() {
  qDebug("MyWindowController: doClose is called");
  if (std::function<void()> hook = std::move(m_releaseHook)) {
    m_releaseHook = nullptr;
    hook();
  }
  if (!m_window) return;
  m_bClosingFromCode = true;
  m_window->close();
  m_bClosingFromCode = false;
}

void MyWindowController::doFullClose() {
  if (m_bRequestedClose) return;
  m_bRequestedClose = true;
  WindowRegistryHost* host = GetWindowRegistryHost();
  if (!host) return;
  host->releaseWindowController(this, m_pParent);
  host->UpdateNavBar();
}

void MyWindowController::anchorWindowPosToScreenCenter() {
  MyWindow* w = window();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int halfWidth = screen ? screen->availableGeometry().width() / 2 : 0;
  const int halfHeight = screen ? screen->geometry().height() / 2 : 0;
  const QRect frame = w->frame();
  w->setFrame(QRect(halfWidth - frame.width() / 2, halfHeight - frame.height() / 2, frame.width(), frame.height()),
              RunsWithWindows());
}

void MyWindowController::applyWindowBackgroundTint() {
  const bool dark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
  const double grey = dark ? 0.14 : 0.94;
  QPalette palette = window()->palette();
  palette.setColor(QPalette::Window, QColor::fromRgbF(grey, grey, grey, 1.0));
  window()->setPalette(palette);
  window()->setAutoFillBackground(true);
}

int64_t MyWindowController::runModal() {
  MyWindow* w = window();
  m_bIsModal = true;
  if (!RunsWithWindows()) return m_retCode;
  QEventLoop loop;
  m_pModalLoop = &loop;
  m_modalResponse = m_retCode;
  if (m_pSheetParent) {
    // Modal to its parent only: the other windows stay usable while the sheet is open.
    w->winId();
    m_pSheetParent->winId();
    w->windowHandle()->setTransientParent(m_pSheetParent->windowHandle());
    w->setWindowModality(Qt::WindowModal);
  } else {
    w->setWindowModality(Qt::ApplicationModal);
  }
  w->makeKeyAndOrderFront();
  loop.exec(QEventLoop::DialogExec);
  m_pModalLoop = nullptr;
  return m_modalResponse;
}

void MyWindowController::endModal(int64_t code) {
  setReturnCode(code);
  stopModalWithCode(code);
  if (m_window) m_window->close();
}

void MyWindowController::stopModalWithCode(int64_t code) {
  m_modalResponse = code;
  if (m_pModalLoop) m_pModalLoop->quit();
}

void MyWindowController::OrderFront() { window()->makeKeyAndOrderFront(); }

void MyWindowController::OrderOut() {
  if (m_window) m_window->orderOut();
}

void MyWindowController::RequestClose() { requestClose(); }

void MyWindowController::ShowChildWindow(const char* name, bool show) {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  if (registry == nullptr) return;
  if (show) {
    registry->showChildWindow(name, true, this);
  } else {
    registry->releaseWindowControllerByKey(name, this);
  }
}
