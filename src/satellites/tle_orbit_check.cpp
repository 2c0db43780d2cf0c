// Physical orbit check of mean elements.
#include "satellites/tle_orbit_check.h"

#include <cmath>

#include "core/format_text.h"
#include "satellites/sgp4_state.h"

double PerigeeHeightKm(const TLE_RECORD& tle) {
  if (!(tle.mean_motion > 0)) return std::nan("");
  // Kepler's third law in SGP4's units: a = (XKE / n)^(2/3) Earth radii, n in radians per minute.
  const double semiMajorAxis = std::pow(sgp4::kXKE / tle.mean_motion, 2.0 / 3.0);
  return (semiMajorAxis * (1.0 - tle.eccentricity) - 1.0) * sgp4::kEarthRadiusKm;
}

std::string NonPhysicalOrbitReason(const TLE_RECORD& tle) {
  if (!std::isfinite(tle.eccentricity) || !std::isfinite(tle.mean_motion) || !(tle.mean_motion > 0))
    return "elements that are not numbers";
  if (tle.eccentricity < 0 || tle.eccentricity >= 1) return FormatText("eccentricity %.4f", tle.eccentricity);
  const double perigee = PerigeeHeightKm(tle);
  if (perigee < 0) return FormatText("perigee %.0f km below the Earth's surface", -perigee);
  return "";
}
