// Defaults of the custom TLE fit's settings.
#include "compute/settings_fit_tle_custom.h"

#include <cstring>

// Gives the custom fit's starting window: every element enabled and centred on 0, except
// revolutions per day.
SETTINGS_FIT_TLE_CUSTOM DefaultFitTLECustomSettings() {
  SETTINGS_FIT_TLE_CUSTOM s;
  std::memset(&s, 0, sizeof s);
  const double widths[kFitElementCount] = {12, 12, 0.98, 360, 360, 1.0};
  const int32_t steps[kFitElementCount] = {40, 40, 20, 360, 360, 120};
  for (int k = 0; k < kFitElementCount; ++k) {
    s.enabled[k] = 1;
    s.reference[k][0] = 0;
    s.reference[k][1] = widths[k];
    s.steps[k] = steps[k];
  }
  // With full width 1.0 the window runs from 0.5 to 1.5.
  s.reference[kFitRevsDay][0] = 1.0;
  return s;
}
