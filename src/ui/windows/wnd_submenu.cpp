// The popup window of an open submenu.
#include "ui/windows/wnd_submenu.h"

#include <cmath>

WndSubmenu::WndSubmenu(MySubmenu* submenu, MyMenuBarView* bar) : m_view(std::make_unique<MySubmenuView>()) {
  m_view->setSubmenu(submenu);
  m_view->setMenuBarView(bar);
  resizeSubmenu();
}

WndSubmenu::~WndSubmenu() {
  // The popup may close from inside the delivery of a press to its own window: the view goes later.
  m_view->hide();
  m_view.release()->deleteLater();
}

void WndSubmenu::resizeSubmenu() {
  if (!m_view->submenu()) return;
  const MenuSize size = SubmenuPopupSize(*m_view->submenu());
  m_view->resize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
}

void WndSubmenu::showAt(QPoint topLeft) {
  m_view->move(topLeft);
  m_view->show();
  m_view->raise();
  m_view->renderNow();  // lays out the entries' rows for hit tests before the first paint
}

bool WndSubmenu::containsGlobal(QPoint global) const {
  const QPoint p = m_view->mapFromGlobal(global);
  return p.x() >= 0 && p.y() >= 0 && p.x() <= m_view->width() && p.y() <= m_view->height();
}

int WndSubmenu::chosenIndexAtGlobal(QPoint global) const {
  if (!m_view->submenu()) return -1;
  const QPointF p = m_view->mapFromGlobal(QPointF(global));
  return SubmenuIndexAt(*m_view->submenu(), p.x(), p.y(), true);
}

MyMenuItem* WndSubmenu::activateCurMenuItem() const {
  return m_view->submenu() ? m_view->submenu()->itemAtIndex(m_view->currentItemIndex()) : nullptr;
}

void WndSubmenu::handleMouseDragged(QPoint global) { m_view->handleMouseMovement(m_view->mapFromGlobal(QPointF(global))); }
