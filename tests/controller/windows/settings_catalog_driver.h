// Driving Settings > "Star Catalog" as a user does: the window opened from the main menu, a
// catalogue chosen in its combo box, and a local tree chosen with Browse through the file chooser.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/windows/wnd_settings_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "core/windows/file_chooser.h"

namespace windowtest {

// Settings > "Star Catalog" from the bar; the window it opened, null when none did.
inline WndSettingsCatalog* OpenStarCatalogSettings(QMenuBar& bar, CAppCore& core) {
  QAction* item = FindMenuItem(bar, "Settings", "Star Catalog");
  if (item == nullptr) return nullptr;
  item->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return dynamic_cast<WndSettingsCatalog*>(core.FindWindow("WndSettingsCatalog"));
}

// Picks the entry at `index` in the combo box, as a click does (the window reacts to activated).
inline void ChooseInCombo(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Browse on the catalogue's tab with the chooser answering `folder`; the panels the chooser was
// asked to show. The chooser's runner stays set: the caller's tear-down clears it.
inline std::vector<FileChooserPanel> BrowseToCatalogFolder(WndSettingsCatalog& wnd, int kind,
                                                           const std::string& folder) {
  auto panels = std::make_shared<std::vector<FileChooserPanel>>();
  FileChooser::setPanelRunner(
      [panels, folder](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
        panels->push_back(panel);
        return std::vector<std::string>{folder};
      });
  wnd.btnBrowse(kind)->click();
  return *panels;
}

}  // namespace windowtest
