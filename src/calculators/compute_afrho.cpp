// Afrho from magnitude, distances and aperture.
#include "calculators/compute_afrho.h"

#include <cmath>
#include <numbers>

namespace {

// Two astronomical-unit values, as the calculator has always used them: the first for kilometres
// per pixel, the second inside the Afrho expression.
constexpr double kAuKmScale = 149597870.691;
constexpr double kAuKm = 149597870.7;

double DegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

AfrhoResult ComputeAfrho(double apertureArcsec, double rAU, double deltaAU, double sunMag,
                         double cometMag, double plateScale) {
  const double degPerPixel = plateScale / 3600.0;
  const double kmPerPixel = std::tan(DegToRad(degPerPixel)) * deltaAU * kAuKmScale;
  const double radiusPixels = apertureArcsec / (2.0 * plateScale);
  AfrhoResult result;
  result.rhoKm = radiusPixels * kmPerPixel;
  const double fluxRatio = std::pow(2.512, sunMag - cometMag);
  const double distances = std::pow(2.0 * deltaAU * rAU * kAuKm, 2.0);
  const auto afrhoAt = [&](double thetaDegrees) {
    const double value = fluxRatio * distances / (deltaAU * std::tan(DegToRad(thetaDegrees)) * kAuKm) * 100000.0;
    return value < 0 ? 0.0 : value;
  };
  result.afrho = afrhoAt(radiusPixels * degPerPixel);
  result.afrho10k = afrhoAt(10000.0 / kmPerPixel * degPerPixel);
  return result;
}
