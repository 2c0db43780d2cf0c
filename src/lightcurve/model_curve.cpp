// Sampling the fitted model of either method over one cycle.
#include "lightcurve/model_curve.h"

#include <algorithm>
#include <functional>

#include "lightcurve/phase_bin_model.h"
#include "lightcurve/phased_fourier_fit.h"

// Fits the chosen model to the points, a Fourier series for method 0 or phase bins for method 1,
// and samples it evenly over one cycle. Another method or a failed fit leaves the curve empty and
// both limits at 0.
void BuildModelCurve(const LcPointList& points, LcPointList* curve, int samples, int method, int order,
                     double epoch, double period, double shift, double* least, double* greatest) {
  *least = 0.0;
  *greatest = 0.0;
  curve->clear();
  // Both models are declared out here because the lambdas hold them by reference and run after the
  // branches end.
  CFourierSeries series;
  CPhaseBinModel bins;
  std::function<double(double)> model;
  if (method == 0 && FitPhasedSeries(&series, points, order, period, shift, epoch)) {
    model = [&](double x) { return series.Evaluate(x); };
  } else if (method == 1 && FitPhaseBinModel(&bins, points, order, period, shift, epoch)) {
    model = [&](double x) { return bins.Evaluate(x); };
  } else {
    return;
  }
  for (int j = 0; j < samples; ++j) {
    LC_POINT p;
    // Phase 1 is left out: 4 samples fall at 0, 0.25, 0.5 and 0.75.
    p.time = static_cast<double>(j) / samples;
    p.magnitude = model(p.time);
    *least = j == 0 ? p.magnitude : std::min(*least, p.magnitude);
    *greatest = j == 0 ? p.magnitude : std::max(*greatest, p.magnitude);
    curve->push_back(std::move(p));
  }
}
