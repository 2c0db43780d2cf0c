// PERIOD_SEARCH_PARAMS, the search fields the period manager keeps for each of its two periods so
// that a period's search can be loaded back into the period search window.
#pragma once

#include <cstdint>

// Each text holds at most 63 characters and its terminator; longer ones are cut.
struct PERIOD_SEARCH_PARAMS {
  char start[64];
  char stop[64];
  char minAmplitude[64];
  char maxAmplitude[64];
  uint8_t ampThreshold;
  uint8_t valid;  // 1 once the record was filled from the search window
  int32_t steps;
  int32_t fitOrder;
};
