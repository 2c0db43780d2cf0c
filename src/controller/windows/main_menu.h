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
  // The catalogue's show accessor of the window the item opens ("showWndPlotSat:", or a settings
  // operation such as "doSettingsObservatory"); null when the item calls the controller instead.
  const char* showAccessor;
  // The controller's operation; null for an item that only opens its window or is not built.
  void (*run)(CAppCore& core);
};

std::span<const MainMenuItem> MainMenuItems();
// The catalogue window a show accessor opens; null when the catalogue has no such accessor.
const char* WindowOfShowAccessor(const char* showAccessor);
// Fills the bar with the menus in order and returns Network > Enable Cluster Operation.
QAction* BuildMainMenu(QMenuBar* bar, Norvex& norvex);
