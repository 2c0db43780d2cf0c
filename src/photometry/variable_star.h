// VARIABLE_STAR, one variable star of the current field, and the split of its two magnitude
// columns into brightest magnitude, faintest magnitude and amplitude.
#pragma once

struct VARIABLE_STAR {
  double ra, dec;  // degrees, RA in 0 .. 360
  double x, y;     // pixel position on the first loaded image
  double max;      // magnitude at maximum (an amplitude when below 6)
  double min;      // magnitude at minimum (an amplitude when below 6)
  double period;   // days; 0 when unknown
  char type[32];   // NUL-terminated
  char name[72];   // NUL-terminated
};

struct VariableStarMagnitudes {
  double magMax = 0;  // brightest
  double magMin = 0;  // faintest
  double amplitude = 0;
};

// A column of 0 is missing; a column below 6 is an amplitude rather than a magnitude.
VariableStarMagnitudes SplitVariableStarMagnitudes(double max, double min);
