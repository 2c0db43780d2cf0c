// The popup's content view.
#include "ui/windows/my_submenu_view.h"

#include <QApplication>
#include <QPalette>

namespace {

// Shows a submenu's entries in a popup and tracks the current one for both pointer and arrow keys.
// The two inputs share m_curItemIndex and the entries' highlight flags, so keys continue from
// where the pointer was. Colours are taken from the application palette once, at construction,
// with alpha forced to 1.
DCColor PopupColorFromQt(const QColor& c) { return DCColor{c.redF(), c.greenF(), c.blueF(), 1.0}; }

MenuPopupColors PopupColorsFromPalette(const QPalette& p) {
  MenuPopupColors colors;
  colors.text = PopupColorFromQt(p.color(QPalette::Active, QPalette::Text));
  colors.background = PopupColorFromQt(p.color(QPalette::Active, QPalette::Base));
  colors.highlightText = PopupColorFromQt(p.color(QPalette::Active, QPalette::HighlightedText));
  colors.highlightBackground = PopupColorFromQt(p.color(QPalette::Active, QPalette::Highlight));
  colors.disabledText = PopupColorFromQt(p.color(QPalette::Disabled, QPalette::Text));
  return colors;
}

}  // namespace

MySubmenuView::MySubmenuView() : m_colors(PopupColorsFromPalette(QApplication::palette())) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void MySubmenuView::drawSurface() { DrawSubmenuPopup(m_submenu, width(), height(), m_colors, m_bRoundedRows); }

// The index skips separators: for an entry, a separator and another entry, the last has index 1.
// handleMenuDir passes the same numbering to itemAtIndex. Off all entries it is -1.
void MySubmenuView::handleMouseMovement(QPointF point) {
  if (!m_submenu) return;
  bool changed = false;
  m_curItemIndex = -1;
  int index = 0;
  for (const auto& item : m_submenu->getMenuItems()) {
    if (item->isSeparator()) continue;
    const bool inside = item->drawRect().Contains(point.x(), point.y());
    if (inside != item->getIsHighlighted()) changed = true;
    item->setHighlighted(inside);
    if (inside) m_curItemIndex = index;
    ++index;
  }
  if (changed) update();
}

void MySubmenuView::mouseExited() {
  if (!m_submenu) return;
  m_submenu->setHighlighted2(m_submenu->getIsHighlighted(), false);
  m_curItemIndex = -1;
  update();
}

void MySubmenuView::handleMenuDir(int direction) {
  if (!m_submenu) return;
  const int next = StepSubmenuIndex(*m_submenu, m_curItemIndex, direction);
  // An unchanged index may be -1, so returning here also keeps it from being used to look up an
  // entry.
  if (next == m_curItemIndex) return;
  m_curItemIndex = next;
  // Passing the title's own state back leaves it as it was while the entries' highlights are
  // cleared.
  m_submenu->setHighlighted2(m_submenu->getIsHighlighted(), false);
  m_submenu->itemAtIndex(next)->setHighlighted(true);
  update();
}
