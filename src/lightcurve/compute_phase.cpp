// Phase of a time at a trial period.
#include "lightcurve/compute_phase.h"

#include <cmath>

double ComputePhase(double t, double epoch, double period, double shift, double* phase) {
  const double p = std::fmod(t - epoch - shift + 3650.0 * period, period) / period;
  if (phase) *phase = p;
  return p;
}
