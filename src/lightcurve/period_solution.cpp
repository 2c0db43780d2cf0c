// Setting and reading the period search's result.
#include "lightcurve/period_solution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lightcurve/model_curve.h"
#include "lightcurve/period_units.h"

void SetPeriodSolution(PeriodSolution* s, const LcPointList& points, int method, int order, double epoch, int samples,
                       double period, double rmse) {
  // Period and RMSE are stored even when no curve can be fitted, so a caller has to look at
  // hasSolution before using the rest.
  s->period = period;
  s->rmse = rmse;
  // The negated test also catches NaN, which `period <= 0.0` would let through to the fit.
  // orderUsed keeps its earlier value on this path.
  if (!(period > 0.0)) {
    s->modelCurve.clear();
    s->amplitude = 0.0;
    s->hasSolution = false;
    return;
  }
  double least = 0, greatest = 0;
  BuildModelCurve(points, &s->modelCurve, samples, method, order, epoch, period, 0.0, &least, &greatest);
  s->amplitude = greatest - least;
  s->hasSolution = true;
  s->orderUsed = order;
}

void GetPeriodUncertainty(const PeriodSolution& s, double* uncertainty, double* step) {
  *step = PeriodToDays(s.stepUnit, s.stepSize);
  *uncertainty = std::max(s.error, *step);
}

double PhaseShiftTime(double shiftCycles, double periodDays) {
  // modf cuts toward zero, so the sign survives: -1.25 cycles at 0.2 days gives -0.25 * 0.2 =
  // -0.05 days.
  double whole = 0;
  return std::modf(shiftCycles, &whole) * periodDays;
}

std::string FormatAmplitudeText(double amplitude) {
  char text[64];
  std::snprintf(text, sizeof text, "Amp: %.3f", amplitude);
  return text;
}
