// The observing circumstances of a plotted light curve and the two-line table an observer quotes
// with it.
#pragma once

#include <string>

struct LC_CIRCUMSTANCES {
  double minPhase = 0, maxPhase = 0;  // phase angle, degrees
  double meanPabl = 0, meanPabb = 0;  // phase-angle bisector, degrees
  // From the period search while it is open, else 0.
  double periodHours = 0, uncertaintyHours = 0, stepHours = 0;
  double amplitude = 0, rmse = 0;
};

// Decimals of the period for a search step in hours: 0 from 0.9999 h down to 8 below 9.999e-8 h.
int PeriodDecimals(double stepHours);
// "Phase LPAB BPAB Period(h) P.E. Amp A.E." over one line of values, CR LF after each line.
std::string FormatCircumstancesTable(const LC_CIRCUMSTANCES& c);
