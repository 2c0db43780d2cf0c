// The Fourier-series fit of a light curve phased at one trial period.
#pragma once

#include "lightcurve/fourier_series.h"
#include "lightcurve/lc_point.h"

// Fits the points' magnitudes against their phases (period, shift, epoch in days) at the order;
// *rmse is the root mean square residual (0 for no points) and *amplitude the peak-to-peak model
// value over `samples` evenly spaced phases. A period of 0 or below fits nothing: both are 0.
void FitPhasedFourier(const LcPointList& points, int samples, int order, double period, double shift,
                      double epoch, double* rmse, double* amplitude);
// Fits series to the points phased at the period; false, leaving it alone, for a period of 0 or below.
bool FitPhasedSeries(CFourierSeries* series, const LcPointList& points, int order, double period, double shift,
                     double epoch);
