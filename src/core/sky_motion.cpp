// Speeds, position angles and pixel rates of moving objects.
#include "core/sky_motion.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/astro_math.h"
#include "core/time_utils.h"

namespace {

// Sine and cosine of an angle in degrees, exact at multiples of 90 degrees so that motion along
// an image axis has exactly no component along the other axis.
void SinCosDegrees(double degrees, double* s, double* c) {
  const double reduced = ReduceDegrees(degrees);
  if (reduced == 0.0 || reduced == 90.0 || reduced == 180.0 || reduced == 270.0) {
    const int quadrant = static_cast<int>(reduced / 90.0);
    constexpr double kSin[] = {0.0, 1.0, 0.0, -1.0};
    constexpr double kCos[] = {1.0, 0.0, -1.0, 0.0};
    *s = kSin[quadrant];
    *c = kCos[quadrant];
    return;
  }
  *s = std::sin(reduced * kDegToRad);
  *c = std::cos(reduced * kDegToRad);
}

}  // namespace

void SpeedAndPA(double* speed, double* pa, double ra1, double dec1, double ra2, double dec2,
                double dt) {
  *speed = AngularSeparation(ra1, dec1, ra2, dec2) / dt * 60.0;
  const double a1 = ra1 * kDegToRad, d1 = dec1 * kDegToRad;
  const double a2 = ra2 * kDegToRad, d2 = dec2 * kDegToRad;
  // East and north components of the direction from the first position to the second.
  const double x = std::sin(a2 - a1) * std::cos(d2);
  const double y = std::sin(d1) * (1.0 - std::cos(a1 - a2)) * std::cos(d2) + std::sin(d2 - d1);
  if (x == 0.0 && y == 0.0) {
    *pa = kUndefinedPositionAngle;
    return;
  }
  *pa = ReduceDegrees(90.0 - std::atan2(y, x) * kRadToDeg);
}

void PositionAngle(double* pa, double ra1, double dec1, double ra2, double dec2) {
  const double d1 = dec1 * kDegToRad, d2 = dec2 * kDegToRad;
  const double dAlpha = (ra1 - ra2) * kDegToRad;
  double den = std::tan(d1) * std::cos(d2) - std::cos(dAlpha) * std::sin(d2);
  if (std::fabs(den) < 1e-8) den = den < 0.0 ? -1e-8 : 1e-8;
  const double q = std::sin(dAlpha) / den;
  // The sign of the denominator picks the half-plane; it also places a first position due
  // south of the second (equal right ascension) at 180 degrees.
  double angle = std::atan(q) * kRadToDeg;
  if (den < 0.0) {
    angle += 180.0;
  } else if (angle < 0.0) {
    angle += 360.0;
  }
  *pa = ReduceDegrees(angle);
}

void MotionFromPixelRates(bool flipPA, double* speed, double* pa, double secPerPixelX,
                          double secPerPixelY, double arcsecPerPixel, double rotation) {
  const double vx = 1.0 / secPerPixelX;
  const double vy = 1.0 / secPerPixelY;
  const double theta = std::atan2(vx, vy) * kRadToDeg;
  *pa = ReduceDegrees((flipPA ? -theta : theta) + rotation);
  *speed = std::hypot(vx, vy) * 60.0 * arcsecPerPixel;
}

void PixelRatesFromMotion(bool flipPA, double* secPerPixelX, double* secPerPixelY, double speed,
                          double pa, double arcsecPerPixel, double rotation) {
  const double phi = flipPA ? -(pa - rotation) : pa - rotation;
  const double v = speed / arcsecPerPixel / 60.0;
  double s = 0, c = 0;
  SinCosDegrees(phi, &s, &c);
  const double vx = v * s;
  const double vy = v * c;
  *secPerPixelX = vx == 0.0 ? kNoPixelMotion : 1.0 / vx;
  *secPerPixelY = vy == 0.0 ? kNoPixelMotion : 1.0 / vy;
}
