// The program's top-level window.
#include "core/windows/my_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/interactive_mode.h"
#include "core/windows/my_window_controller.h"
#include "core/windows/window_frame_store.h"
#include "core/windows/window_registry_host.h"

bool RunsWithWindows() { return IsInteractiveMode(); }

namespace {

// The frame the window system last put around a decorated window (main thread).
FrameMargins g_lastFrameMargins;

// The program's window that was last activated, the navigation bar aside (main thread).
QPointer<MyWindow> g_lastKeyWindow;

ScreenRect ToScreenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRect ToQRect(const ScreenRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The offscreen platform's screen is a stand-in of fixed size that nobody sees, whose window
// frames are its own invention: there windows only keep clear of the bar's strip.
bool OnStandInScreen() { return QGuiApplication::platformName() == "offscreen"; }

const MyWindow* NavBarWindow() {
  WindowRegistryHost* host = GetWindowRegistryHost();
  MyWindowController* navBar = host ? host->getWndNavBar() : nullptr;
  return navBar && navBar->isWindowLoaded() ? navBar->window() : nullptr;
}

// Every screen with its usable top, the primary screen first; the navigation bar's strip is
// reserved on its screen whether or not the bar is showing at the moment (it hides while another
// application is active and comes back over the same strip).
std::vector<ScreenPlace> ScreenPlaces() {
  std::vector<ScreenPlace> places;
  QList<QScreen*> screens = QGuiApplication::screens();
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  const MyWindow* bar = NavBarWindow();
  const QRect barFrame = bar ? bar->frame() : QRect();
  QScreen* barScreen = bar ? QGuiApplication::screenAt(barFrame.center()) : nullptr;
  if (bar && !barScreen) barScreen = bar->screen();
  for (QScreen* screen : screens) {
    const QRect available = screen->availableGeometry();
    ScreenPlace place{ToScreenRect(available), available.y()};
    if (screen == barScreen) place.reservedBottom = std::max(available.y(), barFrame.y() + barFrame.height());
    places.push_back(place);
  }
  return places;
}

// How far a window opened from another steps down and right from its opener's content.
constexpr int kCascadeStep = 30;

// How many steps a new window takes at most to find a place where no other window stands.
constexpr int kCascadeSteps = 12;

// Whether another visible window of the program has its content's top-left corner at `corner`.
bool OtherWindowAt(const QPoint& corner, const MyWindow* window) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const auto* other = qobject_cast<const MyWindow*>(top);
    if (other && other != window && other->isVisible() && other->geometry().topLeft() == corner) return true;
  }
  return false;
}

// The content frame of the active window of the program that opens `window`, or an empty one
// when there is none (another application active, the navigation bar, or the window itself).
QRect OpenerFrame(const MyWindow* window) {
  const auto* opener = qobject_cast<const MyWindow*>(QApplication::activeWindow());
  if (!opener || opener == window || !opener->isVisible() || opener == NavBarWindow()) return {};
  return opener->frame();
}

}  // namespace

MyWindow* KeyWindow() {
  auto* active = qobject_cast<MyWindow*>(QApplication::activeWindow());
  if (active && active != NavBarWindow()) return active;
  return g_lastKeyWindow.data();
}

bool IsFirstResponder(const QWidget* widget) {
  const MyWindow* key = KeyWindow();
  return widget != nullptr && key != nullptr && widget->window() == key && key->focusWidget() == widget;
}

MyWindow::MyWindow(MyWindowController* controller) : QWidget(nullptr, Qt::Window), m_controller(controller) {}

MyWindow::~MyWindow() {
  if (m_parentWindow) m_parentWindow->removeChildWindow(this);
  for (const QPointer<MyWindow>& child : m_children) {
    if (child) child->m_parentWindow = nullptr;
  }
}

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

bool MyWindow::isNavBarWindow() const { return NavBarWindow() == this; }

FrameMargins MyWindow::frameMargins() const {
  if (OnStandInScreen()) return {};
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  if (outer != inner) {
    return {inner.x() - outer.x(), inner.y() - outer.y(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  if (windowFlags() & Qt::FramelessWindowHint) return {};
  return g_lastFrameMargins;
}

QRect MyWindow::frameBelowNavBar(const QRect& proposed) const {
  // The bar's edge holds the window's outer frame, title bar included.
  const FrameMargins margins = frameMargins();
  const QRect outer = proposed.adjusted(-margins.left, -margins.top, margins.right, margins.bottom);
  return constrainFrameRect(outer, screen()).adjusted(margins.left, margins.top, -margins.right, -margins.bottom);
}

QRect MyWindow::placedFrame(const QRect& proposed) const {
  if (isNavBarWindow()) return proposed;
  if (OnStandInScreen()) return frameBelowNavBar(proposed);
  return ToQRect(PlaceWindowFrame(ToScreenRect(proposed), frameMargins(), ScreenPlaces()));
}

void MyWindow::setPlacedGeometry(const QRect& placed) {
  if (!isNavBarWindow() && !OnStandInScreen()) {
    const QSize least = minimumSize();
    const QSize fitting(std::min(least.width(), placed.width()), std::min(least.height(), placed.height()));
    if (fitting != least) setMinimumSize(fitting);
  }
  setGeometry(placed);
}

void MyWindow::setFrame(const QRect& frame, bool display) {
  setPlacedGeometry(placedFrame(frame));
  if (display && RunsWithWindows()) update();
}

void MyWindow::placeWhileSettling() {
  if (frameGeometry() == geometry()) return;  // not framed yet
  g_lastFrameMargins = frameMargins();
  if (!m_bSettling || !isVisible()) return;
  const QRect placed = placedFrame(geometry());
  if (placed != geometry()) setPlacedGeometry(placed);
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
  placeWhileSettling();
  // A window dragged above the navigation bar is put back below it.
  if (RunsWithWindows() && isVisible()) {
    const QRect allowed = frameBelowNavBar(frame());
    if (allowed != frame()) setGeometry(allowed);
  }
}

void MyWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeWhileSettling();
}

void MyWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (isNavBarWindow() || !RunsWithWindows()) return;
  // A window the program never placed steps from the window that opened it; without an opener it
  // is left to the X window manager, which keeps it clear of the bar's reserved strip, and
  // anywhere else it is placed here. Either way it is checked again once the window system has
  // put its frame (title bar) around it.
  const bool neverPlaced = !testAttribute(Qt::WA_Moved);
  if (const QRect opener = OpenerFrame(this); neverPlaced && opener.isValid()) {
    // A new window opened from another of the program's windows steps down and right from it
    // rather than covering it, and on while another window already stands at that place.
    QPoint corner = opener.topLeft();
    QRect placed;
    for (int step = 0; step < kCascadeSteps; ++step) {
      corner += QPoint(kCascadeStep, kCascadeStep);
      placed = placedFrame(QRect(corner, size()));
      if (!OtherWindowAt(placed.topLeft(), this)) break;
    }
    if (placed != geometry()) setPlacedGeometry(placed);
  } else if (!(neverPlaced && QGuiApplication::platformName() == "xcb")) {
    const QRect placed = placedFrame(geometry());
    if (placed != geometry()) setPlacedGeometry(placed);
  }
  m_bSettling = !(windowFlags() & Qt::FramelessWindowHint) && !OnStandInScreen();
  placeWhileSettling();
  // The window manager frames the window without moving its content, and may move it once more
  // as it takes it in, so no one event says when it has settled: for a short while the frame is
  // looked at a few times a second.
  if (!m_bSettling) return;
  if (!m_pFrameWatch) {
    m_pFrameWatch = new QTimer(this);
    m_pFrameWatch->setInterval(50);
    connect(m_pFrameWatch, &QTimer::timeout, this, [this] {
      placeWhileSettling();
      if (++m_nFrameWatchTicks >= 40 || !isVisible()) {
        m_pFrameWatch->stop();
        m_bSettling = false;
      }
    });
  }
  m_nFrameWatchTicks = 0;
  m_pFrameWatch->start();
}

void MyWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (!isNavBarWindow()) g_lastKeyWindow = this;
    if (m_controller) m_controller->windowDidBecomeKey();
  }
}
