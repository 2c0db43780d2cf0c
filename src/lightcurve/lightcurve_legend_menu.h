// The items of the light-curve legend's context menu, what each one does and when it carries a
// check mark.
#pragma once

#include <cstdint>

struct LC_GRAPH_SETTINGS;
class CLightcurveCtrl;

enum class LcLegendCommand { kSeparator, kLegendType, kSymbolMap, kToggleFlag, kMoreOptions };

struct LC_LEGEND_MENU_ITEM {
  const char* text;  // null for a separator
  LcLegendCommand command;
  int argument;      // the legend type, the symbol map or the flag bit
};

constexpr LC_LEGEND_MENU_ITEM kLcLegendMenu[] = {
    {"Legend: Default", LcLegendCommand::kLegendType, 0},
    {"Legend: By Filter", LcLegendCommand::kLegendType, 1},
    {"Legend: By MagBand", LcLegendCommand::kLegendType, 2},
    {"Legend: By MPC Code", LcLegendCommand::kLegendType, 3},
    {"Legend: By MPC Desig", LcLegendCommand::kLegendType, 4},
    {nullptr, LcLegendCommand::kSeparator, 0},
    {"Symbol Map: 1", LcLegendCommand::kSymbolMap, 1},
    {"Symbol Map: 2", LcLegendCommand::kSymbolMap, 2},
    {"Symbol Map: 3", LcLegendCommand::kSymbolMap, 3},
    {nullptr, LcLegendCommand::kSeparator, 0},
    {"Show Title", LcLegendCommand::kToggleFlag, 0},
    {"Long Labels", LcLegendCommand::kToggleFlag, 1},
    {"Large Symbols", LcLegendCommand::kToggleFlag, 2},
    {nullptr, LcLegendCommand::kSeparator, 0},
    {"More Options...", LcLegendCommand::kMoreOptions, 0},
};

// Whether the item has a check mark under the settings: the current legend type, the symbol map
// in use, "Show Title" and "Long Labels" while their bits are clear, "Large Symbols" while its bit
// is set.
bool LcLegendMenuChecked(const LC_LEGEND_MENU_ITEM& item, const LC_GRAPH_SETTINGS& graph);
// Runs the item's command on the plot.
void LcLegendMenuRun(const LC_LEGEND_MENU_ITEM& item, CLightcurveCtrl& ctrl);
