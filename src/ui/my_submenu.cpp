// In-window submenus.
#include "ui/my_submenu.h"

#include <algorithm>

// Keeps a menu's entries and separators in one ordered vector, so counts and index lookups have to
// skip the separators. The raw pointers handed out stay owned by the vector's shared pointers.
// After doRelease they are valid only while a handle, such as one from sharedItem, is still held.
MyMenuItem* MySubmenu::addMenuItem(const std::string& label, MyMenuReceiver* receiver, const std::string& action,
                                   bool checked, bool enabled) {
  auto item = std::make_shared<MyMenuItem>();
  item->setLabel(label);
  item->setTgtReceiver(receiver);
  item->setAction(action);
  item->setChecked(checked);
  item->setEnabled(enabled);
  m_items.push_back(item);
  return item.get();
}

void MySubmenu::addSeparator() {
  auto item = std::make_shared<MyMenuItem>();
  item->setSeparator(true);
  m_items.push_back(std::move(item));
}

MyMenuItem* MySubmenu::getMenuItemBySelector(const std::string& action) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [&action](const auto& item) { return item->getAction() == action; });
  return it == m_items.end() ? nullptr : it->get();
}

// Compares addresses without dereferencing the argument, so a pointer to an entry already dropped
// can be passed.
std::shared_ptr<MyMenuItem> MySubmenu::sharedItem(const MyMenuItem* item) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& own) { return own.get() == item; });
  return it == m_items.end() ? nullptr : *it;
}

bool MySubmenu::containsCheckmark() const {
  return std::any_of(m_items.begin(), m_items.end(),
                     [](const auto& item) { return !item->isSeparator() && item->isChecked(); });
}

int MySubmenu::getNumMenuItems() const {
  return static_cast<int>(
      std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return !item->isSeparator(); }));
}

int MySubmenu::getNumSeparators() const { return static_cast<int>(m_items.size()) - getNumMenuItems(); }

MyMenuItem* MySubmenu::itemAtIndex(int index) const {
  if (index < 0) return nullptr;
  for (const auto& item : m_items) {
    if (item->isSeparator()) continue;
    // Counts down over real entries: with A, separator, B and index 1, A lowers it to 0, the
    // separator is skipped and B is returned.
    if (index-- == 0) return item.get();
  }
  return nullptr;
}

// The flag applies to the title alone; entries are cleared even when highlighted is true.
void MySubmenu::setHighlighted2(bool highlighted, bool rootOnly) {
  m_bHighlighted = highlighted;
  if (rootOnly) return;
  for (const auto& item : m_items) item->setHighlighted(false);
}
