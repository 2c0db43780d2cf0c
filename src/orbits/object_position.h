// The geocentric place of one element record at a UTC moment by the program's two-body model.
#pragma once

#include "orbits/obj_known.h"

// The record's elements as the position routine reads them.
ELEMENTS_ENTRY ElementsOf(const OBJ_KNOWN& record);

// Right ascension (0..360) and declination (J2000, degrees) of the record at the UTC date and
// decimal hour, given the Sun's geocentric distance R (AU) and ecliptic longitude (degrees);
// the magnitude too when mag is not null. *ok is false for an unknown source key, a comet whose
// epoch year is before 1970 or a coordinate that is not a number. A comet's derived mean anomaly,
// daily motion and semi-major axis are written back into the record.
void ComputeObjectPosition(OBJ_KNOWN& record, int year, int month, int day, double* ra, double* dec,
                           double hour, double sunDistance, double sunLongitude, double* mag, bool* ok);
