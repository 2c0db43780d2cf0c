// The model curve drawn over a phased light curve.
#pragma once

#include "lightcurve/lc_point.h"

// Empties curve and fills it with the model at phases j / samples (time = phase, magnitude = model
// value); *least and *greatest are the extreme model values. Method 0 is the Fourier series,
// method 1 the phase-binned model; any other method, or a period of 0 or below, leaves curve empty.
void BuildModelCurve(const LcPointList& points, LcPointList* curve, int samples, int method, int order,
                     double epoch, double period, double shift, double* least, double* greatest);
