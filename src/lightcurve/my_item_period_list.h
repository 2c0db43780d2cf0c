// MyItemPeriodList, one row of the period list: the candidate it shows and its cell values.
#pragma once

#include <cstdint>
#include <string>

#include "lightcurve/lc_period.h"

struct MyItemPeriodList {
  int32_t Num = 0;        // 1-based row number
  double Period = 0;      // in the list's time unit
  double Amp = 0;         // magnitudes
  double RMSE = 0;        // hundredths of a magnitude
  double FactorX = 0;
  double FactorY = 0;
  LC_PERIOD itemData;     // the candidate shown, with its number and factors

  // The cell text of a column identifier ("Num" ... "FactorY"); empty for an unknown one.
  std::string CellText(const std::string& identifier) const;
  // The value a column sorts by; 0 for an unknown identifier.
  double SortValue(const std::string& identifier) const;
};

// The period list's column identifiers, in table order.
inline constexpr const char* kPeriodListColumns[] = {"Num", "Period", "Amp", "RMSE", "FactorX", "FactorY"};
