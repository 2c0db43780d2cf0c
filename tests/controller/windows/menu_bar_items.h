// Finding the main menu's menus and items by their titles, for the menu tests.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace windowtest {

// The menu of that title in the bar; null when there is none.
inline QMenu* FindTopMenu(QMenuBar& bar, const QString& menu) {
  for (QAction* top : bar.actions()) {
    if (top->text() == menu && top->menu()) return top->menu();
  }
  return nullptr;
}

// The item of that menu and title; null when there is none.
inline QAction* FindMenuItem(QMenuBar& bar, const QString& menu, const QString& title) {
  QMenu* found = FindTopMenu(bar, menu);
  if (!found) return nullptr;
  for (QAction* item : found->actions()) {
    if (item->text() == title) return item;
  }
  return nullptr;
}

}  // namespace windowtest
