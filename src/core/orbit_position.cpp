// Two-body positions of asteroids and comets from their orbital elements.
#include "core/orbit_position.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/ecliptic.h"
#include "core/sun_moon.h"
#include "core/tt_minus_utc.h"

namespace {

constexpr double kGauss = 0.01720209895;               // k, radians per day
constexpr double kGaussOverRoot2 = 0.01216372081818699;  // k / sqrt(2)
constexpr double kYearDays = 365.2568984;                // days per revolution at a = 1 AU
// Precession in ecliptic longitude, degrees per day since 2000.
constexpr double kPrecessionPerDay = 0.0000382394;

// True anomaly (radians) and heliocentric distance (AU) of the object.
struct OrbitPoint {
  double v = 0, r = 0;
};

OrbitPoint AsteroidPoint(const ELEMENTS_ENTRY& el, double d) {
  double epochDay = 0;
  DayNumber2000(el.epoch_year, el.epoch_month, el.epoch_day, &epochDay, 0.0);
  const double meanAnomaly = el.M + el.n * (d - epochDay);
  OrbitPoint p;
  SolveKepler(&p.v, &p.r, meanAnomaly * kDegToRad, el.e, el.a);
  return p;
}

// Barker's equation for a parabola, u days from perihelion.
OrbitPoint ParabolicPoint(double q, double u) {
  const double w = 1.5 * kGaussOverRoot2 * u / std::pow(q, 1.5);
  const double h = std::sqrt(w * w + 1.0);
  const double s = std::cbrt(w + h) - std::cbrt(h - w);
  return {2.0 * std::atan(s), q * (1.0 + s * s)};
}

// The near-parabolic series in (1 - e)/(1 + e); *parameter receives its A.
OrbitPoint NearParabolicPoint(double q, double e, double u, double* parameter) {
  const double a = 0.75 * kGauss * u * std::sqrt((1.0 + e) / (q * q * q));
  const double b = std::sqrt(a * a + 1.0);
  const double w = std::cbrt(a + b) - std::cbrt(b - a);
  const double w2 = w * w;
  const double c = w2 / (1.0 + w2);
  const double f = (1.0 - e) / (1.0 + e);
  const double g = f * c * c;
  const double a1 = 2.0 / 3.0 + 0.4 * w2;
  const double a2 = 7.0 / 5.0 + (33.0 / 35.0) * w2 + (37.0 / 175.0) * w2 * w2;
  const double a3 = w2 * (432.0 / 175.0 + (956.0 / 1125.0) * w2 + (84.0 / 1575.0) * w2 * w2);
  const double ww = w * (1.0 + f * c * (a1 + a2 * g + a3 * g * g));
  *parameter = a;
  return {2.0 * std::atan(ww), q * (1.0 + ww * ww) / (1.0 + f * ww * ww)};
}

// Hyperbolic Kepler equation e sinh F - F = M by Newton's method from F = M, with the mean
// anomaly M = k u / (-a)^1.5 in radians.
OrbitPoint HyperbolicPoint(double a, double e, double u) {
  const double meanAnomaly = kGauss * u / std::pow(-a, 1.5);
  double f = meanAnomaly;
  for (int formed = 1; formed < 1001; ++formed) {
    const double next =
        ((f * std::cosh(f) - std::sinh(f)) * e + meanAnomaly) / (e * std::cosh(f) - 1.0);
    const double change = std::fabs(next - f);
    f = next;
    if (change < 1e-8) break;
  }
  const double v = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(f / 2.0));
  return {v, (1.0 - e * e) * a / (1.0 + e * std::cos(v))};
}

// The comet's point u days from perihelion by the solution its eccentricity calls for; the
// derived mean anomaly, daily motion and semi-major axis (or series parameter) go back into el.
OrbitPoint CometPoint(ELEMENTS_ENTRY& el, double u) {
  const double q = el.q, e = el.e;
  el.M = 0.0;
  el.n = 0.0;
  if (e < 0.98) {
    const double a = q / (1.0 - e);
    const double period = std::pow(a, 1.5) * kYearDays;
    el.a = a;
    el.M = 360.0 * u / period;
    el.n = 360.0 / period;
    OrbitPoint p;
    SolveKepler(&p.v, &p.r, el.M * kDegToRad, e, a);
    return p;
  }
  if (std::fabs(1.0 - e) < 1e-7) return ParabolicPoint(q, u);
  if (e <= 1.02) return NearParabolicPoint(q, e, u, &el.a);
  el.a = q / (1.0 - e);
  return HyperbolicPoint(el.a, e, u);
}

}  // namespace

double HGMagnitude(double H, double G, double r, double delta, double alpha) {
  const double t = std::tan(0.5 * alpha);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  return H + 5.0 * std::log10(r * delta) - 2.5 * std::log10((1.0 - G) * phi1 + G * phi2);
}

void ElementsToRADec(ELEMENTS_ENTRY& el, int year, int month, int day, double* ra, double* dec,
                     double hour, double sunDistance, double sunLongitude, double* mag,
                     bool* ok) {
  *ra = 0.0;
  *dec = 0.0;
  *ok = false;
  const int32_t key = el.source_key;
  const bool asteroid = key == kElementsSourceAsteroid || key == kElementsSourceCustom ||
                        key == kElementsSourceUncertainty;
  if (!asteroid && key != kElementsSourceComet) return;
  if (!asteroid && el.epoch_year < 1970) return;

  double d = 0;
  DayNumber2000(year, month, day, &d, hour);
  // The elements' epoch and perihelion time count in TT; the moment asked for is UTC.
  const double dTT = d + TTMinusUTCSeconds(year, month, day) / 86400.0;
  OrbitPoint p;
  if (asteroid) {
    p = AsteroidPoint(el, dTT);
  } else {
    double perihelionDay = 0;
    DayNumber2000(el.perihelion_year, el.perihelion_month, el.perihelion_day, &perihelionDay,
                  el.perihelion_hour);
    p = CometPoint(el, dTT - perihelionDay);
  }

  // The orbit is turned to the ecliptic of date and both longitudes are turned back by the
  // same precession, so the Sun's longitude of date joins the object's J2000 frame.
  double lambda = 0, beta = 0;
  EclipticFromOrbit(&lambda, &beta, p.r, p.v, el.w, el.N + kPrecessionPerDay * d, el.i);
  const double back = -kPrecessionPerDay * d * kDegToRad;
  const double sun = sunLongitude * kDegToRad + back;
  const double xg = sunDistance * std::cos(sun) + p.r * std::cos(beta) * std::cos(lambda + back);
  const double yg = sunDistance * std::sin(sun) + p.r * std::cos(beta) * std::sin(lambda + back);
  const double zg = p.r * std::sin(beta);

  if (mag != nullptr) {
    if (asteroid) {
      const double delta = std::sqrt(xg * xg + yg * yg + zg * zg);
      const double phase = ClampedAcos((p.r * p.r + delta * delta - sunDistance * sunDistance) /
                                       (2.0 * p.r * delta));
      *mag = HGMagnitude(el.H, el.G, p.r, delta, phase);
    } else {
      *mag = kCometMagnitude;
    }
  }
  EquatorialFromEcliptic(ra, dec, xg, yg, zg);
  *ok = !std::isnan(*ra) && !std::isnan(*dec);
}
