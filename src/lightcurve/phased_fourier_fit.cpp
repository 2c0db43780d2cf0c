// Phased Fourier fits of light-curve points.
#include "lightcurve/phased_fourier_fit.h"

#include <cmath>

#include "lightcurve/compute_phase.h"
#include "lightcurve/phased_model_stats.h"

bool FitPhasedSeries(CFourierSeries* series, const LcPointList& points, int order, double period, double shift,
                     double epoch) {
  if (!(period > 0.0)) return false;
  series->Reset(0.0, 1.0);
  for (const LC_POINT& p : points) series->AddPoint(ComputePhase(p.time, epoch, period, shift), p.magnitude);
  series->Fit(order);
  return true;
}

void FitPhasedFourier(const LcPointList& points, int samples, int order, double period, double shift,
                      double epoch, double* rmse, double* amplitude) {
  *amplitude = 0.0;
  *rmse = 0.0;
  CFourierSeries series;
  if (!FitPhasedSeries(&series, points, order, period, shift, epoch)) return;
  // The fit keeps its residuals, so the points are not phased and evaluated a second time.
  if (!points.empty()) *rmse = std::sqrt(series.ResidualSquares() / static_cast<double>(points.size()));
  *amplitude = PhasedModelAmplitude([&](double x) { return series.Evaluate(x); }, samples);
}
