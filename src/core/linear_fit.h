// Least-squares straight line through a set of points.
#pragma once

// Fits y = slope x + intercept to n points and, when r is not null, gives the correlation
// coefficient. Returns true (failed; slope, intercept and r 0) when the x values give no line
// (fewer than two distinct values).
bool LinearFit(int n, const double* x, const double* y, double* slope, double* intercept,
               double* r);
