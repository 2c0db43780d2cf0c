// MySubmenu, one menu of an in-window menu bar: its title and its ordered entries. Entries are
// shared so that a choice scheduled for later keeps its entry alive past a release of the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/menu_rect.h"
#include "ui/my_menu_item.h"

class MySubmenu {
 public:
  void setTitle(std::string title) { m_title = std::move(title); }
  const std::string& getTitle() const { return m_title; }

  // Appends an entry (not a separator) and returns it, for the window to change later.
  MyMenuItem* addMenuItem(const std::string& label, MyMenuReceiver* receiver, const std::string& action, bool checked,
                          bool enabled);
  void addSeparator();
  const std::vector<std::shared_ptr<MyMenuItem>>& getMenuItems() const { return m_items; }
  // The first entry with that action; null when none has it.
  MyMenuItem* getMenuItemBySelector(const std::string& action) const;
  // The shared handle of an entry of this menu; null when it is not one of them.
  std::shared_ptr<MyMenuItem> sharedItem(const MyMenuItem* item) const;

  // True when an entry that is not a separator is checked.
  bool containsCheckmark() const;
  int getNumMenuItems() const;
  int getNumSeparators() const;
  // The entry of that index counting only entries that are not separators; null out of range.
  MyMenuItem* itemAtIndex(int index) const;

  bool getIsHighlighted() const { return m_bHighlighted; }
  void setHighlighted(bool highlighted) { m_bHighlighted = highlighted; }
  // Sets the title's highlight and, unless rootOnly, clears the highlight of every entry.
  void setHighlighted2(bool highlighted, bool rootOnly);
  bool isActive() const { return m_bActive; }
  void setActive(bool active) { m_bActive = active; }
  // The title box in bar coordinates, written at each bar draw.
  const MenuRect& m_rectMenuBar() const { return m_barRect; }
  void setM_rectMenuBar(const MenuRect& rect) { m_barRect = rect; }

  // Drops the entry list.
  void doRelease() { m_items.clear(); }

 private:
  std::string m_title = "undefined";
  std::vector<std::shared_ptr<MyMenuItem>> m_items;
  bool m_bHighlighted = false;
  bool m_bActive = false;
  MenuRect m_barRect;
};
