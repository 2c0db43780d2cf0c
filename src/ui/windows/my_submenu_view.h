// MySubmenuView, the content of an open submenu's popup window: it draws the entries (y downward)
// and keeps the current entry under the pointer or the arrow keys. Presses do not reach it: the
// bar's press watch handles every press while the popup is open, so one press chooses once.
#pragma once

#include <QPointF>

#include "ui/menu_drawing.h"
#include "ui/my_submenu.h"
#include "ui/windows/view_cairo_surface.h"

class MyMenuBarView;

class MySubmenuView : public ViewCairoSurface {
  Q_OBJECT

 public:
  // A window without title bar or border, kept above the others and never taking the focus.
  MySubmenuView();

  void setSubmenu(MySubmenu* submenu) { m_submenu = submenu; }
  MySubmenu* submenu() const { return m_submenu; }
  void setMenuBarView(MyMenuBarView* bar) { m_bar = bar; }
  int currentItemIndex() const { return m_curItemIndex; }
  const MenuPopupColors& colors() const { return m_colors; }
  void setRoundedRows(bool rounded) { m_bRoundedRows = rounded; }

  // Highlights exactly the entry under the point (view coordinates), disabled ones too; the
  // current index follows. Redraws when a highlight changed.
  void handleMouseMovement(QPointF point);
  // Moves the current index over enabled entries (-1 up, +1 down); nothing when no further entry
  // exists that way, otherwise only that entry is highlighted.
  void handleMenuDir(int direction);

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF point) override { handleMouseMovement(point); }
  void mouseExited() override;

 private:
  MySubmenu* m_submenu = nullptr;
  MyMenuBarView* m_bar = nullptr;
  int m_curItemIndex = -1;
  MenuPopupColors m_colors;
  bool m_bRoundedRows = true;
};
