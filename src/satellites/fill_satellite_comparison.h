// Fills the satellite comparison window from the two plotted satellites.
#pragma once

struct PLOT_SAT_OBJECT;

// The positions of the first and second plotted satellite side by side. The comparison window
// is not part of the program yet: nothing is shown.
void FillSatelliteComparison(const PLOT_SAT_OBJECT& first, const PLOT_SAT_OBJECT& second);
