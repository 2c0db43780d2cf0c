// Whether a TLE's mean elements describe an orbit around the Earth: a fit through a few
// observations can give an eccentricity of 1 or more, or a perigee inside the Earth, which SGP4
// still propagates without complaint.
#pragma once

#include <string>

#include "satellites/tle_record.h"

// The perigee's height above the Earth's equatorial radius (6378.135 km), in km, from the mean
// motion and the eccentricity; NaN when the elements are not numbers.
double PerigeeHeightKm(const TLE_RECORD& tle);

// Empty for an orbit around the Earth; otherwise why it is not one, as words for a message
// ("perigee 2838 km below the Earth's surface", "eccentricity 1.2000", ...).
std::string NonPhysicalOrbitReason(const TLE_RECORD& tle);
