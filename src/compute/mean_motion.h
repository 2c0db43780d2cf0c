// Mean motion in the units of the satellite elements.
#pragma once

// Revolutions per day in radians per minute.
double RevsPerDayToRadPerMin(double n);
