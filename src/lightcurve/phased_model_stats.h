// What a fitted phased model gives the period search: its RMSE over the points and its
// peak-to-peak amplitude over evenly spaced phases.
#pragma once

#include <algorithm>
#include <cmath>

#include "lightcurve/compute_phase.h"
#include "lightcurve/lc_point.h"

// Peak-to-peak value of model(phase) over the phases j / samples; 0 for no samples.
template <class Model>
double PhasedModelAmplitude(const Model& model, int samples) {
  double lo = 0.0, hi = 0.0;
  for (int j = 0; j < samples; ++j) {
    const double v = model(static_cast<double>(j) / samples);
    lo = j == 0 ? v : std::min(lo, v);
    hi = j == 0 ? v : std::max(hi, v);
  }
  return hi - lo;
}

// model(phase) -> magnitude. *rmse is 0 for no points; *amplitude 0 for no samples.
template <class Model>
void PhasedModelStats(const Model& model, const LcPointList& points, int samples, double period, double shift,
                      double epoch, double* rmse, double* amplitude) {
  double sum = 0.0;
  for (const LC_POINT& p : points) {
    const double r = model(ComputePhase(p.time, epoch, period, shift)) - p.magnitude;
    sum += r * r;
  }
  *rmse = points.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(points.size()));
  *amplitude = PhasedModelAmplitude(model, samples);
}
