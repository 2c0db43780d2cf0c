// Where a satellite stands for an observing site and instant: J2000 direction (annual aberration
// removed, as measured against catalogue stars), range, apparent rate and direction of motion,
// Earth-shadow flag and horizon coordinates of the satellite, the Sun and the Moon.
#pragma once

#include <cstdint>

#include "core/observatory_info.h"
#include "satellites/tle_record.h"

// observer and observerLater are site positions (km) from ComputeObserverPosition at jd and at
// jd + 1e-5; longitude and latitude are its dpt pair (radians). Without observerLater (null) the
// motion, shadow and horizon outputs stay 0 and the result is true.
// Outputs: satellite position (km, equatorial frame of date), ra and dec (degrees, J2000), range
// (km), shadow flag, horizon (radians: satellite, Sun and Moon, each azimuth from north through
// east 0..2π then altitude), rate (arcseconds per minute), position angle (degrees from north
// through east). False when the propagation fails (the outputs are 0, horizon untouched) and when
// the motion was asked for but no observatory profile is given (the outputs are then filled;
// with a profile the Moon's horizon pair is refined for the profile's site). profile is the
// active observatory profile, null when none is defined.
bool ComputeSatelliteObservation(const TLE_RECORD& tle, const double observer[3],
                                 const double observerLater[3], double satellite[3], double* ra,
                                 double* dec, double jd, double longitude, double latitude,
                                 double* range, uint8_t* shadow, double horizon[6], double* rate,
                                 double* positionAngle, const OBSERVATORY_INFO* profile);
