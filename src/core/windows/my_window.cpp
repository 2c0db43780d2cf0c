// The program's top-level window.
#include "core/windows/my_window.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "core/interactive_mode.h"
#include "core/windows/my_window_controller.h"
#include "core/windows/window_frame_store.h"
#include "core/windows/window_registry_host.h"

bool RunsWithWindows() { return IsInteractiveMode(); }

MyWindow::MyWindow(MyWindowController* controller) : QWidget(nullptr, Qt::Window), m_controller(controller) {}

MyWindow::~MyWindow() {
  if (m_parentWindow) m_parentWindow->removeChildWindow(this);
  for (const QPointer<MyWindow>& child : m_children) {
    if (child) child->m_parentWindow = nullptr;
  }
}

double MyWindow::titleBarHeight() const { return frameGeometry().height() - geometry().height(); }

QRect MyWindow::constrainFrameRect(const QRect& proposed, const QScreen* screen) const {
  WindowRegistryHost* host = GetWindowRegistryHost();
  if (!host) return proposed;
  MyWindowController* navBar = host->getWndNavBar();
  if (!navBar || !navBar->isWindowLoaded()) return proposed;
  const MyWindow* bar = navBar->window();
  // A hidden bar (no windows, or another application active) covers nothing.
  if (bar == this || !bar->isVisible() || bar->screen() != screen) return proposed;
  const int barBottom = bar->frame().y() + bar->frame().height();
  if (proposed.y() >= barBottom) return proposed;
  QRect constrained = proposed;
  constrained.moveTop(barBottom);
  return constrained;
}

QRect MyWindow::frameBelowNavBar(const QRect& proposed) const { return constrainFrameRect(proposed, screen()); }

void MyWindow::setFrame(const QRect& frame, bool display) {
  setGeometry(frameBelowNavBar(frame));
  if (display && RunsWithWindows()) update();
}

void MyWindow::makeKeyAndOrderFront() {
  if (!RunsWithWindows()) return;
  show();
  raise();
  activateWindow();
}

void MyWindow::orderOut() { hide(); }

void MyWindow::setVisible(bool visible) {
  if (visible && !RunsWithWindows()) return;
  QWidget::setVisible(visible);
}

void MyWindow::setFrameAutosaveName(const std::string& name) {
  m_autosaveName = name;
  if (const auto saved = WindowFrameStore::Load(name)) setFrame(*saved, false);
}

void MyWindow::saveFrameUsingName(const std::string& name) const { WindowFrameStore::Save(name, frame()); }

void MyWindow::addChildWindow(MyWindow* child) {
  if (!child || child == this) return;
  if (child->m_parentWindow) child->m_parentWindow->removeChildWindow(child);
  m_children.emplace_back(child);
  child->m_parentWindow = this;
  m_childAnchor = pos();
  // The window system keeps a child above its transient parent.
  winId();
  child->winId();
  if (child->windowHandle()) child->windowHandle()->setTransientParent(windowHandle());
}

void MyWindow::removeChildWindow(MyWindow* child) {
  const auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  if (!child) return;
  child->m_parentWindow = nullptr;
  if (child->windowHandle()) child->windowHandle()->setTransientParent(nullptr);
}

std::vector<MyWindow*> MyWindow::childWindows() const {
  std::vector<MyWindow*> children;
  for (const QPointer<MyWindow>& child : m_children) {
    if (child) children.push_back(child);
  }
  return children;
}

void MyWindow::closeEvent(QCloseEvent* event) {
  if (m_controller) m_controller->windowWillClose();
  event->accept();
}

void MyWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Children follow the distance moved since the last move seen; the window system may report one
  // move more than once.
  const QPoint delta = pos() - m_childAnchor;
  m_childAnchor = pos();
  if (!delta.isNull()) {
    for (MyWindow* child : childWindows()) child->move(child->pos() + delta);
  }
  // A window dragged above the navigation bar is put back below it.
  if (RunsWithWindows() && isVisible()) {
    const QRect allowed = frameBelowNavBar(frame());
    if (allowed != frame()) setGeometry(allowed);
  }
}

void MyWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_controller) {
    m_controller->windowDidBecomeKey();
  }
}
