// Mean motion in the units of the satellite elements.
#include "compute/mean_motion.h"

#include <numbers>

double RevsPerDayToRadPerMin(double n) { return n / 1440.0 * (2.0 * std::numbers::pi); }
