// The main menu: its menus and items, each item opening its window through the catalogue or
// calling the controller. Items whose operation this build does not have stay disabled.
#pragma once

#include <functional>
#include <span>

class CAppCore;
class Norvex;
class QAction;
class QMenuBar;

struct MainMenuItem {
  const char* menu;
  const char* title;
  // The catalogue window the item opens ("WndPlotSat"); null when the item calls the controller
  // instead.
  const char* window;
  // The controller's operation; null for an item that only opens its window or is not built.
  void (*run)(CAppCore& core);
  // The item carries the check mark of cluster operation (Network > Enable Cluster Operation).
  bool clusterToggle = false;
  // An operation of the main object, for items that are not the controller's.
  void (*runMain)(Norvex& norvex) = nullptr;
  // Whether the item can be chosen now; asked each time its menu opens. Null: always.
  bool (*validate)(Norvex& norvex) = nullptr;
};

std::span<const MainMenuItem> MainMenuItems();
// Edit > Delete: offered while one of the windows that can delete rows has a selection in its
// focused table; the delete goes to each of them in turn, and only the focused one acts. The
// windows are asked in a fixed order and each is skipped while missing.
bool validateDelete(Norvex& norvex);
void deleteInWindows(Norvex& norvex);
// Fills the bar with the menus in order and returns Network > Enable Cluster Operation.
QAction* BuildMainMenu(QMenuBar* bar, Norvex& norvex);
