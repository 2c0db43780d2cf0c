// The navigation bar's window.
#include "controller/windows/wnd_nav_bar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "core/interactive_mode.h"
#include "core/window_catalog.h"
#include "platform/qt/x11_dock_strip.h"

WndNavBar::WndNavBar(const std::string& name) : MyWindowController(name) {}

void WndNavBar::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  // On X11 the bar is a dock whose strut keeps other windows out of its strip.
  if (RunsWithWindows() && IsX11Display()) {
    w->winId();
    m_bReservesStrip = MarkAsX11Dock(w->windowHandle());
  }
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  m_view = new MyNavBarView(w);
  layout->addWidget(m_view);
  m_view->SetParent(this);
  anchorWindowPos();
  // Hidden while another application is active; back when this one is.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!isWindowLoaded()) return;
    if (state == Qt::ApplicationActive) {
      if (RunsWithWindows()) window()->show();
    } else {
      window()->hide();
    }
  });
}

std::vector<MyWindow*> WndNavBar::navBarWindows() const {
  if (m_windowSource) return m_windowSource();
  return g_pNorvex ? g_pNorvex->getArrWindows() : std::vector<MyWindow*>{};
}

double WndNavBar::getAvailableWidth() const {
  return m_chosenScreen ? m_chosenScreen->availableGeometry().width() : 0.0;
}

void WndNavBar::anchorWindowPos() {
  if (!m_chosenScreen) {
    m_chosenScreen = QGuiApplication::primaryScreen();
    if (!m_chosenScreen && isWindowLoaded()) m_chosenScreen = window()->screen();
    if (!m_chosenScreen && !QGuiApplication::screens().isEmpty()) m_chosenScreen = QGuiApplication::screens().first();
  }
  if (!m_view) return;
  double lineHeight = 0;
  int lines = 1;
  m_view->getDesiredHeight(&lineHeight, &lines);
  QRect area = m_chosenScreen ? m_chosenScreen->availableGeometry() : QRect();
  // Once the bar's strut is in place the available area starts below the bar; the bar itself
  // keeps hanging from the top the area had before.
  if (!m_areaTop) m_areaTop = area.y();
  if (m_bReservesStrip && *m_areaTop < area.y()) area.setTop(*m_areaTop);
  const int height = static_cast<int>(std::ceil(lines * lineHeight));
  const QRect previous = window()->frame();
  window()->setFrame(QRect(area.x(), area.y(), area.width(), height), IsInteractiveMode());
  const QRect strip = window()->frame();
  if (strip == previous && strip == m_placedStrip) return;
  m_placedStrip = strip;
  if (m_bReservesStrip) ReserveX11TopStrip(window()->windowHandle(), strip);
  // Windows that the strip now covers move below it.
  for (MyWindow* listed : navBarWindows()) {
    if (listed && listed != window()) listed->setFrame(listed->frame(), IsInteractiveMode());
  }
}

void WndNavBar::showWindow() {
  if (!RunsWithWindows()) {
    window()->orderOut();
    return;
  }
  window()->show();
  window()->raise();
}

void WndNavBar::refreshNavBar() {
  anchorWindowPos();
  if (m_view) m_view->update();
}

void WndNavBar::recenterWindow(MyWindow* target) {
  if (!target || !isWindowLoaded()) return;
  const QRect bar = window()->frame();
  const QRect frame = target->frame();
  target->setFrame(QRect(bar.x(), bar.y() + bar.height(), frame.width(), frame.height()), IsInteractiveMode());
}
