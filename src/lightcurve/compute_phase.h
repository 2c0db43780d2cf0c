// The one rule that turns a time into a rotational phase.
#pragma once

// Phase in [0, 1) of time t (days) for the period (days) and a shift (days, the phase shift in
// cycles times the period); stays in range from 3650 periods before epoch + shift onwards. The
// period must be above 0.
double ComputePhase(double t, double epoch, double period, double shift, double* phase = nullptr);
