// WndSubmenu, the controller of an open submenu's popup window: it makes the window, sizes it from
// the submenu's entries and forwards the bar's pointer and key handling to its view. Each opening
// of a submenu makes a new one; closing the submenu destroys it.
#pragma once

#include <QPoint>
#include <memory>

#include "ui/windows/my_submenu_view.h"

class MyMenuBarView;

class WndSubmenu {
 public:
  WndSubmenu(MySubmenu* submenu, MyMenuBarView* bar);
  ~WndSubmenu();
  WndSubmenu(const WndSubmenu&) = delete;
  WndSubmenu& operator=(const WndSubmenu&) = delete;

  MySubmenuView* view() const { return m_view.get(); }
  MySubmenu* submenu() const { return m_view->submenu(); }
  // Sizes the window to its entries, keeping its origin.
  void resizeSubmenu();
  // Places the window's top-left corner at that screen point and shows it.
  void showAt(QPoint topLeft);
  bool containsGlobal(QPoint global) const;
  // The entry under a screen point that a press would choose (enabled, not a separator); -1 none.
  int chosenIndexAtGlobal(QPoint global) const;

  void handleMenuDirUp() { m_view->handleMenuDir(-1); }
  void handleMenuDirDown() { m_view->handleMenuDir(+1); }
  // The current entry, enabled or not; null when there is none.
  MyMenuItem* activateCurMenuItem() const;
  // A drag passed from the bar: the highlight follows the pointer.
  void handleMouseDragged(QPoint global);

 private:
  std::unique_ptr<MySubmenuView> m_view;
};
