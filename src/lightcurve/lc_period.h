// One candidate period of the period list.
#pragma once

#include <cstdint>
#include <vector>

struct LC_PERIOD {
  double factorX = 0;    // period / period of the first row
  double factorY = 0;    // RMSE / RMSE of the first row
  double period = 0;     // days
  double rmse = 0;       // hundredths of a magnitude
  double amplitude = 0;  // magnitudes
  int32_t number = 0;    // 0-based row number, set when the row is shown
};

using LcPeriodList = std::vector<LC_PERIOD>;
