// PERIOD_MGR_ITEM, one period slot of the period manager, and MyItemPeriodManager, the table row
// that shows it.
#pragma once

#include <cstdint>
#include <string>

// A negative period or RMSE is not set.
struct PERIOD_MGR_ITEM {
  int32_t number = 0;         // 1 for P1, 2 for P2
  double period = -1;         // days
  double rmseCurrent = -1;    // hundredths of a magnitude
  double rmsePrevious = -1;   // hundredths of a magnitude, of the slot's update before
};

struct MyItemPeriodManager {
  std::string Num, Period, RMSE_Previous, RMSE_Current;
  PERIOD_MGR_ITEM itemData;
};

// The period manager's column identifiers, in table order.
inline constexpr const char* kPeriodManagerColumns[] = {"Num", "Period", "RMSE_Previous", "RMSE_Current"};
