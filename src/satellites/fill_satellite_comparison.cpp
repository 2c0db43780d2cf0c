// The comparison window's filler; without the window there is nothing to fill.
#include "satellites/fill_satellite_comparison.h"

void FillSatelliteComparison(const PLOT_SAT_OBJECT&, const PLOT_SAT_OBJECT&) {}
