// The navigation bar's view.
#include "ui/windows/my_nav_bar_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "core/windows/my_window.h"

// Draws a box for each listed window and turns pointer events on the boxes into changes to the
// windows. Drawing stores each box in its window, and the mouse handlers test the pointer against
// those stored boxes. Drawing, measuring and mouse handling all start from listed(), which takes
// the owner's windows and trims them to fit.
MyNavBarView::MyNavBarView(QWidget* parent) : ViewCairoSurface(parent) {}

std::vector<MyWindow*> MyNavBarView::listed() const {
  std::vector<MyWindow*> windows = m_owner ? m_owner->navBarWindows() : std::vector<MyWindow*>{};
  // The bar keeps to one line: while the titles need more, the boxes of windows the user closed
  // go, the oldest first. Open windows always keep theirs.
  const double width = getAvailableWidth();
  // A width of 0 means no owner or no screen, and nothing is trimmed. The titles are measured
  // again after each removal, so of two closed windows the second goes only if one line is still
  // too short.
  while (width > 0 && MeasureNavBar(entries(windows), width).numLines > 1) {
    const auto closed = std::find_if(windows.begin(), windows.end(), [](const MyWindow* w) { return w->isClosedByUser(); });
    if (closed == windows.end()) break;
    windows.erase(closed);
  }
  return windows;
}

std::vector<NavBarEntry> MyNavBarView::entries(const std::vector<MyWindow*>& windows) const {
  const QWidget* key = QApplication::activeWindow();
  std::vector<NavBarEntry> out;
  out.reserve(windows.size());
  for (MyWindow* w : windows) out.push_back({w->windowTitle().toStdString(), w == key, w->m_bIsHighlighted()});
  return out;
}

void MyNavBarView::getDesiredHeight(double* lineHeight, int* numLines) const {
  const NavBarMeasure measure = MeasureNavBar(entries(listed()), getAvailableWidth());
  if (lineHeight) *lineHeight = measure.lineHeight;
  if (numLines) *numLines = measure.numLines;
}

void MyNavBarView::drawSurface() {
  const std::vector<MyWindow*> windows = listed();
  // Boxes and windows are paired by index below, so the entries must come from this same list, in
  // the same order.
  const std::vector<MenuRect> boxes = DrawNavBar(entries(windows), width(), height());
  for (size_t i = 0; i < windows.size(); ++i) {
    windows[i]->setM_rectNavBar(QRectF(boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height));
  }
}

namespace {

bool NavBoxHolds(const MyWindow* w, QPointF p) {
  const QRectF r = w->m_rectNavBar();
  return MenuRect{r.x(), r.y(), r.width(), r.height()}.Contains(p.x(), p.y());
}

}  // namespace

void MyNavBarView::mouseMovedTo(QPointF point) {
  bool changed = false;
  for (MyWindow* w : listed()) {
    const bool lit = NavBoxHolds(w, point);
    // The old flag is compared before it is overwritten, so the bar redraws only when some
    // highlight really changes.
    if (lit != w->m_bIsHighlighted()) changed = true;
    w->setM_bIsHighlighted(lit);
  }
  if (changed) update();
}

void MyNavBarView::mouseExited() {
  for (MyWindow* w : listed()) w->setM_bIsHighlighted(false);
  update();
}

void MyNavBarView::mousePressedAt(QPointF point) {
  for (MyWindow* w : listed()) {
    if (!NavBoxHolds(w, point)) continue;
    // Clearing the flag also stops listed() from dropping this window's box when space is short.
    w->setClosedByUser(false);
    w->makeKeyAndOrderFront();
  }
  update();
}

void MyNavBarView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click as this event, so the flag distinguishes the
  // second release from the first. Other buttons leave it false.
  m_bDoubleClick = event->button() == Qt::LeftButton;
  ViewCairoSurface::mouseDoubleClickEvent(event);  // the second press also brings the window forward
}

void MyNavBarView::mouseReleasedAt(QPointF point) {
  if (!m_bDoubleClick) return;
  // The flag is cleared before the owner check, so it cannot carry over to a later release.
  m_bDoubleClick = false;
  if (!m_owner) return;
  for (MyWindow* w : listed()) {
    if (NavBoxHolds(w, point)) m_owner->recenterWindow(w);
  }
}
