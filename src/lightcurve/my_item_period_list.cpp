// Cell texts and sort values of a period-list row.
#include "lightcurve/my_item_period_list.h"

#include "core/format_text.h"

// Maps a column identifier to its field, as formatted text for the cell and as the raw number for
// sorting, so that 10.5 sorts after 9.5.
std::string MyItemPeriodList::CellText(const std::string& identifier) const {
  if (identifier == "Num") return std::to_string(Num);
  if (identifier == "Period") return FormatText("%f", Period);
  if (identifier == "Amp") return FormatText("%.3f", Amp);
  if (identifier == "RMSE") return FormatText("%f", RMSE);
  if (identifier == "FactorX") return FormatText("%f", FactorX);
  if (identifier == "FactorY") return FormatText("%f", FactorY);
  return {};
}

// Unrounded values still order rows whose texts agree: 0.1231 and 0.1234 both show as 0.123.
double MyItemPeriodList::SortValue(const std::string& identifier) const {
  if (identifier == "Num") return Num;
  if (identifier == "Period") return Period;
  if (identifier == "Amp") return Amp;
  if (identifier == "RMSE") return RMSE;
  if (identifier == "FactorX") return FactorX;
  if (identifier == "FactorY") return FactorY;
  return 0;
}
