// Context menus filled from a window's table of {label, action} entries.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <cstddef>
#include <string>

#include "ui/my_menu_item.h"

// Appends the entries to `menu` (a null label is a separator): each item is named after its
// action and hands that action to the receiver's performMenuAction while `context` lives.
template <class Entry, size_t N>
void AddContextMenuEntries(QMenu* menu, const Entry (&entries)[N], MyMenuReceiver* receiver, QObject* context) {
  for (const Entry& entry : entries) {
    if (entry.label == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(entry.label);
    action->setObjectName(entry.action);
    QObject::connect(action, &QAction::triggered, context,
                     [receiver, name = std::string(entry.action)] { receiver->performMenuAction(name); });
  }
}
