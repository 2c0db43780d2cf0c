// The satellite lookup in the program, offscreen: opened from the Satellites menu on a fresh
// installation, rules added and moved with the selection following them, a flag, slots, Reset and
// Load, and a second opening that shows one window; grabbed to PNG. It opens from the plot
// control's Ephemeris menu and the heat map's Edit Filters too.
#include "core/windows/list_table.h"
#include "satellites/windows/plot_sat_lookup_window_fixture.h"

#include "satellites/windows/wnd_plot_sat_control.h"
#include "satellites/windows/wnd_plot_sat_heatmap.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

using WndPlotSatLookupTest = PlotSatLookupWindowTest;

TEST_F(WndPlotSatLookupTest, RulesAddedAndMovedFromTheSatellitesMenu) {
  WndPlotSatLookup* wnd = OpenLookup();
  ASSERT_NE(wnd, nullptr) << "the lookup window, not a placeholder";
  ASSERT_NE(wnd->getDlgPlotSatLookup(), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat_lookup");
  // A fresh installation.
  EXPECT_EQ(wnd->comboFilterSlot()->currentText(), "1");
  EXPECT_EQ(wnd->comboFilterSlot()->count(), 5);
  EXPECT_EQ(wnd->comboOperBasic()->currentText(), "Equal");
  EXPECT_EQ(wnd->comboOperBasic()->count(), 2);
  EXPECT_EQ(wnd->comboTypeValue()->currentText(), "Starlink");
  EXPECT_EQ(wnd->comboTypeValue()->itemText(17), "Sun-Synchronous (SSO)");
  EXPECT_EQ(wnd->comboParameter()->currentText(), "Inclination");
  EXPECT_EQ(wnd->comboOperator()->currentText(), "Greater than");
  EXPECT_EQ(wnd->txtValue()->text(), "");
  EXPECT_FALSE(wnd->chkEnsureVisible()->isChecked());
  EXPECT_FALSE(wnd->chkHistoricalTLE()->isChecked());
  EXPECT_EQ(wnd->tblFilter()->rowCount(), 0);

  wnd->comboTypeValue()->setCurrentIndex(17);
  wnd->btnAddFilterBasic()->click();
  wnd->btnLogicalAnd()->click();
  wnd->txtValue()->setText("97.5");
  wnd->btnAddQuantity()->click();
  QTableWidget& table = *wnd->tblFilter();
  ASSERT_EQ(table.rowCount(), 3);
  EXPECT_EQ(TableRow(table, 0), (std::vector<std::string>{"1", "---", "Type", "Equals", "Sun-synch (SSO)"}));
  EXPECT_EQ(TableRow(table, 1), (std::vector<std::string>{"2", "AND", "---", "---", "---"}));
  EXPECT_EQ(TableRow(table, 2), (std::vector<std::string>{"3", "---", "Inclination", "Greater than", "97.5"}));

  // Rows 2 and 3 up: the rule moves to the end and the selection follows the moved rows.
  SelectListRows(&table, {1, 2});
  wnd->btnMoveUp()->click();
  EXPECT_EQ(TableColumn(table, 2), (std::vector<std::string>{"---", "Inclination", "Type"}));
  EXPECT_EQ(TableColumn(table, 0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(SelectedListRows(&table), (std::vector<int>{0, 1}));
  wnd->chkEnsureVisible()->click();
  EXPECT_TRUE(wnd->chkEnsureVisible()->isChecked());
  LookupFilterSlot stored;
  ASSERT_TRUE(ReadLookupFilterSlot(appData_.File("settings_plot_sat_lookup_filters_1.dat"), &stored));
  EXPECT_EQ(stored.ensureVisible, 1);
  ASSERT_EQ(stored.rows.size(), 3u);
  EXPECT_EQ(stored.rows[0].mode, 3);
  EXPECT_EQ(stored.rows[2].type, 17);
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_lookup.png")).width(), 100);

  // Slot 2 is empty; Reset, then slot 1 again, brings the stored rows back.
  wnd->comboFilterSlot()->setCurrentIndex(1);
  emit wnd->comboFilterSlot()->activated(1);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_FALSE(wnd->chkEnsureVisible()->isChecked());
  wnd->comboFilterSlot()->setCurrentIndex(0);
  wnd->btnResetFilters()->click();
  EXPECT_EQ(table.rowCount(), 0);
  wnd->btnLoad()->click();
  EXPECT_EQ(table.rowCount(), 3);

  // A second opening shows one window, with the stored slot.
  const QString title = wnd->window()->windowTitle();
  wnd = OpenLookup();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(WindowsTitled(title), 1);
  EXPECT_EQ(wnd->tblFilter()->rowCount(), 3);
  EXPECT_TRUE(wnd->chkEnsureVisible()->isChecked());
  EXPECT_EQ(wnd->comboTypeValue()->currentIndex(), 17);
  EXPECT_EQ(wnd->txtValue()->text(), "97.5");
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(WndPlotSatLookupTest, OpensFromThePlotControlAndTheHeatMap) {
  core().ShowCatalogWindow("WndPlotSat", true);
  Flush();
  auto* control = dynamic_cast<WndPlotSatControl*>(norvex().getWindow("WndPlotSatControl"));
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->viewMenuBar()->getMenuItemWithSelector("onEphemerisAttachSatLookup")->invokeIfEnabled());
  Flush();
  EXPECT_NE(dynamic_cast<WndPlotSatLookup*>(norvex().getWindow("WndPlotSatLookup")), nullptr);
  core().ShowCatalogWindow("WndPlotSatLookup", false);
  Flush();
  ASSERT_EQ(norvex().getWindow("WndPlotSatLookup"), nullptr);

  core().ShowCatalogWindow("WndPlotSatHeatmap", true);
  Flush();
  auto* heatmap = dynamic_cast<WndPlotSatHeatmap*>(norvex().getWindow("WndPlotSatHeatmap"));
  ASSERT_NE(heatmap, nullptr);
  heatmap->btnEditFilters()->click();
  Flush();
  EXPECT_NE(dynamic_cast<WndPlotSatLookup*>(norvex().getWindow("WndPlotSatLookup")), nullptr);
}

}  // namespace
}  // namespace windowtest
