// MyMenuBarView, the menu bar drawn inside a window under its title bar: the titles of its
// submenus side by side; a press on a title opens the submenu's popup, moving along the bar with a
// popup open switches menus, and keys move through the open popup. While it exists it watches every
// mouse press of the application (a press outside the open popup closes it) and closes the popup
// when the application loses the focus. Main thread only.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/my_submenu.h"
#include "ui/windows/view_cairo_surface.h"
#include "ui/windows/wnd_submenu.h"

class MyMenuBarView : public ViewCairoSurface {
  Q_OBJECT

 public:
  // Seconds since 1970; the bar reads it for the reopen guard.
  using Clock = std::function<double()>;

  explicit MyMenuBarView(QWidget* parent = nullptr);
  ~MyMenuBarView() override;

  // The bar's usual height in its window.
  static constexpr int kHeight = 24;

  // Appends the submenu and returns it.
  MySubmenu* addSubmenu(std::unique_ptr<MySubmenu> submenu);
  // A new submenu with that title, appended.
  MySubmenu* addSubmenu(const std::string& title);
  const std::vector<std::unique_ptr<MySubmenu>>& submenus() const { return m_submenus; }

  // The first entry with that action, submenus left to right; null when none has it.
  MyMenuItem* getMenuItemWithSelector(const std::string& action) const;
  // Set the flag of the entry getMenuItemWithSelector finds; nothing when there is none.
  void checkMenuItem(const std::string& action, bool checked);
  void enableMenuItem(const std::string& action, bool enabled);
  // Closes the popup and drops every submenu with its entries (the window is closing).
  void doRelease();

  void setClock(Clock clock) { m_clock = std::move(clock); }
  MySubmenu* activeSubmenu() const { return m_activeSubmenu; }
  int currentSubmenuIndex() const { return m_iCurSubmenuIndex; }
  WndSubmenu* popup() const { return m_popup.get(); }
  double timeOfLastClose() const { return m_timeLastClose; }

  void openSubmenu(int index);
  void doCloseSubmenu();
  // A press anywhere while the popup is open: an enabled entry under it is chosen and the popup
  // closes; elsewhere inside the popup it stays open; outside it closes.
  void handleClick(QPoint global);
  // Chooses the entry later, on the main loop: it runs then only if it is still enabled.
  void scheduleChoice(const MyMenuItem* item);

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF point) override;
  void mousePressedAt(QPointF point) override;
  void mouseReleasedAt(QPointF point) override;
  void mouseExited() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double now() const { return m_clock(); }
  // Enter's step: the current entry (if any) is chosen and the popup closes.
  void chooseCurrentAndClose();
  // Left/Right: the neighbouring submenu replaces the open one.
  void switchToSubmenu(int index);

  std::vector<std::unique_ptr<MySubmenu>> m_submenus;
  MySubmenu* m_activeSubmenu = nullptr;
  double m_timeLastClose = 0;
  int m_iCurSubmenuIndex = -1;
  std::unique_ptr<WndSubmenu> m_popup;
  Clock m_clock;
};

// One entry of a window's menu table.
struct MenuBarEntry {
  const char* menu;
  const char* label;  // null: separator
  const char* action;
};

// Appends a window's menus from a table of {menu, label, action} entries (a null label is a
// separator): a new submenu each time the menu title changes, every item enabled and unchecked.
template <class Entry, size_t N>
void AddMenuBarEntries(MyMenuBarView* bar, const Entry (&entries)[N], MyMenuReceiver* receiver) {
  MySubmenu* menu = nullptr;
  std::string title;
  for (const Entry& entry : entries) {
    if (menu == nullptr || title != entry.menu) {
      title = entry.menu;
      menu = bar->addSubmenu(title);
    }
    if (entry.label == nullptr) {
      menu->addSeparator();
    } else {
      menu->addMenuItem(entry.label, receiver, entry.action, false, true);
    }
  }
}
