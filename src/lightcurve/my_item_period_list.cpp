// Cell texts and sort values of a period-list row.
#include "lightcurve/my_item_period_list.h"

#include <cstdio>

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string MyItemPeriodList::CellText(const std::string& identifier) const {
  if (identifier == "Num") return std::to_string(Num);
  if (identifier == "Period") return Format("%f", Period);
  if (identifier == "Amp") return Format("%.3f", Amp);
  if (identifier == "RMSE") return Format("%f", RMSE);
  if (identifier == "FactorX") return Format("%f", FactorX);
  if (identifier == "FactorY") return Format("%f", FactorY);
  return {};
}

double MyItemPeriodList::SortValue(const std::string& identifier) const {
  if (identifier == "Num") return Num;
  if (identifier == "Period") return Period;
  if (identifier == "Amp") return Amp;
  if (identifier == "RMSE") return RMSE;
  if (identifier == "FactorX") return FactorX;
  if (identifier == "FactorY") return FactorY;
  return 0;
}
