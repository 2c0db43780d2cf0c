// Heliocentric Julian dates of photometry points.
#include "lightcurve/heliocentric_date.h"

#include "core/angle_math.h"
#include "core/earth_shadow.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"

// Corrects a time for the Earth's place around the Sun by chaining the calendar, Sun, precession
// and light-time helpers.
double HeliocentricDateOf(double jd, double raDeg, double decDeg) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  JDToCalendar(&year, &month, &day, &hour, &minute, &second, jd);
  double sunDistance = 0, sunRa = 0, sunDec = 0;
  SunRADec(year, month, day, &sunDistance, &sunRa, &sunDec, hour);
  double ra = raDeg * kDegToRad, dec = decDeg * kDegToRad;
  // The helper takes Julian centuries since J2000: 9131.25 days later gives 0.25. It changes ra
  // and dec in place, in radians, hence the conversions around it.
  PrecessJ2000ToDateFirstOrder(&ra, &dec, (jd - kJulianDateJ2000) / 36525.0);
  double hjd = jd;
  HeliocentricJD(&hjd, jd, ra * kRadToDeg, dec * kRadToDeg, sunDistance, sunRa, sunDec);
  return hjd;
}
