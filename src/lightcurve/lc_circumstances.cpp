// The observing-circumstances table.
#include "lightcurve/lc_circumstances.h"

#include "core/format_text.h"

// Lays out the circumstances as a heading line and a value line, with the period and its error
// shown to as many decimals as the search step supports.
int PeriodDecimals(double stepHours) {
  static const double kLimits[] = {0.9999, 0.09999, 0.009999, 9.999e-4, 9.999e-5, 9.999e-6, 9.999e-7, 9.999e-8};
  for (int d = 0; d < 8; ++d) {
    // Limits sit just under powers of ten, so a step of 0.01 h that rounding left slightly low
    // still gives 2 decimals.
    if (stepHours >= kLimits[d]) return d;
  }
  return 8;
}

std::string FormatCircumstancesTable(const LC_CIRCUMSTANCES& c) {
  // The doubled percent sign survives the first formatting: 2 decimals produce "%.2f". A step of
  // 0, as without a period search, produces "%.8f".
  const std::string format = FormatText("%%.%if", PeriodDecimals(c.stepHours));
  const std::string phase = FormatText("%.1f,%.1f", c.minPhase, c.maxPhase);
  // Rounded half up, then truncated towards zero: -3.7 gives -3.
  const std::string lpab = FormatText("%i", static_cast<int>(c.meanPabl + 0.5));
  const std::string bpab = FormatText("%i", static_cast<int>(c.meanPabb + 0.5));
  const std::string period = FormatText(format.c_str(), c.periodHours);
  const std::string error = FormatText(format.c_str(), c.uncertaintyHours);
  const std::string amp = FormatText("%.4f", c.amplitude);
  const std::string rmse = FormatText("%.4f", c.rmse);
  // Both rows use the same column widths, so a change to one must be made in the other.
  return FormatText("%14s%9s%9s%12s%12s%12s%12s\r\n%14s%9s%9s%12s%12s%12s%12s\r\n", "Phase ", "LPAB", "BPAB",
                    "Period(h)", "P.E. ", "Amp ", "A.E.", phase.c_str(), lpab.c_str(), bpab.c_str(), period.c_str(),
                    error.c_str(), amp.c_str(), rmse.c_str());
}
