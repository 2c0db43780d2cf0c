// The light-curve legend menu.
#include "lightcurve/lightcurve_legend_menu.h"

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_group_keys.h"

// Decides, for one row of the menu table, whether it carries a check mark and which call on the
// plot control it makes. Both functions switch on the item's command, which alone gives the
// argument its meaning, so a new command needs a case in each.
bool LcLegendMenuChecked(const LC_LEGEND_MENU_ITEM& item, const LC_GRAPH_SETTINGS& graph) {
  switch (item.command) {
    case LcLegendCommand::kLegendType:
      return graph.nLegendType == static_cast<uint32_t>(item.argument);
    case LcLegendCommand::kSymbolMap:
      return LcCheckedSymbolMap(graph.nLegendFlags) == item.argument;
    case LcLegendCommand::kToggleFlag:
      // Bits 0 and 1 hide the title and shorten the labels: their items are checked while clear.
      return TestBit(graph.nLegendFlags, item.argument) == (item.argument == 2);
    // Separators and "More Options..." hold no state, so they are never checked.
    default:
      return false;
  }
}

void LcLegendMenuRun(const LC_LEGEND_MENU_ITEM& item, CLightcurveCtrl& ctrl) {
  switch (item.command) {
    case LcLegendCommand::kLegendType:
      ctrl.SetLegendType(static_cast<uint32_t>(item.argument));
      break;
    case LcLegendCommand::kSymbolMap:
      ctrl.SelectSymbolMap(item.argument);
      break;
    // The argument goes on as a bit index, the same one the check test reads, not as a mask.
    case LcLegendCommand::kToggleFlag:
      ctrl.ToggleLegendFlag(item.argument);
      break;
    case LcLegendCommand::kMoreOptions:
      ctrl.ShowLegendOptions();
      break;
    case LcLegendCommand::kSeparator:
      break;
  }
}
