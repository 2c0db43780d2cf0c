/*
 * Checks the main menu's table of items against the window catalogue, then the menu bar built from
 * that table. The first test reads only the tables and needs no running application. The second
 * fills a bar, hands it to the main object, starts the core, and then finds items by menu and
 * title to trigger them or read their state. Titles are compared as exact text, so an item whose
 * wording changes is reported as a null lookup.
 */
#include "controller/windows/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/window_catalog.h"
#include "controller/windows/menu_bar_items.h"

namespace windowtest {
namespace {


TEST(MainMenuTable, EveryWindowItemNamesAWindowShownByName) {
  int clusterToggles = 0;
  for (const MainMenuItem& item : MainMenuItems()) {
    if (item.clusterToggle) ++clusterToggles;
    // The toggle is counted before this test, so a toggle row that names no window still counts.
    if (!item.window) continue;
    const WindowCatalogEntry* entry = FindCatalogWindow(item.window);
    ASSERT_NE(entry, nullptr) << item.window;
    EXPECT_EQ(entry->kind, WindowKind::kAccessor) << item.window;
  }
  EXPECT_EQ(clusterToggles, 1);
}

TEST_F(NorvexTest, MainMenuOpensWindowsAndCarriesTheControllersItems) {
  QMenuBar bar;
  // The bar is filled before the main object gets it, and OnAppLoaded runs last, so the states
  // read below are those after start-up.
  QAction* cluster = BuildMainMenu(&bar, norvex());
  norvex().setMainMenu(&bar, cluster);
  core().OnAppLoaded();

  QStringList menus;
  for (QAction* top : bar.actions()) menus << top->text();
  EXPECT_EQ(menus, (QStringList{"File", "Edit", "Action", "Network", "Settings", "Tools", "Satellites",
                                "Calculators", "Plugins", "Help"}));
  for (const char* path : {"File|Monitor Queue", "Action|Zodo Rudeviz", "Tools|View MPC Reports"}) {
    const QStringList parts = QString(path).split('|');
    QAction* item = FindMenuItem(bar, parts[0], parts[1]);
    ASSERT_NE(item, nullptr) << path;
    EXPECT_TRUE(item->isVisible()) << path;
  }
  // The action handed back by the builder must be the very item in the bar, or the trigger below
  // would say nothing about what the user clicks.
  ASSERT_EQ(cluster, FindMenuItem(bar, "Network", "Enable Cluster Operation"));
  EXPECT_TRUE(cluster->isChecked()) << "cluster operation is on without a settings file";
  cluster->trigger();
  EXPECT_FALSE(cluster->isChecked());

  struct Case {
    const char* menu;
    const char* title;
    const char* window;
  };
  const Case cases[] = {
      {"Calculators", "Airmass", "WndCalcAirmass"},
      {"Calculators", "Plate Scale", "WndCalcArcsec"},
      {"Settings", "Observatory", "WndSettingsObservatory"},
      {"Action", "Evaluate Images", "WndEvalImages"},
      {"Help", "Check for Updates", "WndCheckUpdates"},
  };
  for (const Case& c : cases) {
    QAction* item = FindMenuItem(bar, c.menu, c.title);
    ASSERT_NE(item, nullptr) << c.title;
    // Without this check a window that was already open would make the test below pass even if the
    // trigger did nothing.
    EXPECT_EQ(norvex().getWindow(c.window), nullptr);
    item->trigger();
    EXPECT_NE(norvex().getWindow(c.window), nullptr) << c.title;
  }
  // Items whose operation this build lacks are disabled; the rest can be chosen, those with a
  // validation while it holds.
  for (const MainMenuItem& entry : MainMenuItems()) {
    QAction* item = FindMenuItem(bar, entry.menu, entry.title);
    ASSERT_NE(item, nullptr) << entry.title;
    // A validated item's state depends on the program's current data, so here it only has to
    // exist; some are checked by name below.
    if (entry.validate) continue;
    EXPECT_EQ(item->isEnabled(), entry.window != nullptr || entry.run != nullptr || entry.runMain != nullptr)
        << entry.title;
  }
  EXPECT_FALSE(FindMenuItem(bar, "Action", "View Images")->isEnabled()) << "the image list is empty";
  EXPECT_FALSE(FindMenuItem(bar, "Edit", "Delete")->isEnabled());
  EXPECT_TRUE(FindMenuItem(bar, "File", "Load Observations...")->isEnabled());
  EXPECT_TRUE(FindMenuItem(bar, "File", "Load Tracks...")->isEnabled());
  EXPECT_TRUE(FindMenuItem(bar, "Action", "Synthetic Tracker")->isEnabled());
  EXPECT_TRUE(FindMenuItem(bar, "Action", "Zodo Rudeviz")->isEnabled());
}

}  // namespace
}  // namespace windowtest
