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
};

std::span<const MainMenuItem> MainMenuItems();
// Fills the bar with the menus in order and returns Network > Enable Cluster Operation.
QAction* BuildMainMenu(QMenuBar* bar, Norvex& norvex);
