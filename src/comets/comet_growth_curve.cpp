// Measuring the coma's growth curve.
#include "comets/comet_growth_curve.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "calculators/compute_afrho.h"

namespace {

// Builds the growth curve with a measuring function handed in by the caller. MeasureGrowthCurve
// settles the sky, the step and the extinction once, then walks outwards from 3 px, turning each
// magnitude into Afrho until the coma radius is passed or a check fails. The summary values are
// overwritten at each accepted radius, so they match the last row.
constexpr double kAuKm = 149597870.691;

}  // namespace

double GrowthCurveStep(double comaRadius) {
  int odd = 0;
  // Counts the odd radii from 3 up: 20 px holds 9 and gets step 0.5, 21 px holds 10 and gets 1, 51
  // px holds 25 and gets 2.
  for (int r = 3; r <= comaRadius; r += 2) ++odd;
  if (odd < 10) return 0.5;
  if (odd < 25) return 1.0;
  return 2.0;
}

void ChooseExtinction(const SETTINGS_COMET_PHOTOMETRY& settings, double cometAltitude, char* code, double* k) {
  *code = ' ';
  *k = 0;
  // In mode 1 a comet at exactly 10 degrees still gets a factor; other nonzero modes ignore the
  // altitude.
  if (settings.extinctionUse == 0 || (settings.extinctionUse == 1 && cometAltitude > 10.0)) return;
  switch (settings.extinctionSeason) {
    case 1: *code = 'w'; *k = 0.035; break;
    case 2: *code = 's'; *k = 0.065; break;
    default: *code = 'a'; *k = 0.05; break;
  }
}

GrowthCurveResult MeasureGrowthCurve(const GrowthCurveInputs& in, const ComaMeasureFn& measure, GrowthCurveSink* sink) {
  GrowthCurveResult result;
  const SETTINGS_COMET_PHOTOMETRY& s = in.settings;
  const double rComa = CometComaRadius(s);
  const double p = in.arcsecPerPixel;

  double sky = in.typedSky;
  if (s.skyMethod == 0) {
    // The aperture routine takes the dead zone and the annulus as widths beyond the radius.
    const double rDead = CometDeadZoneRadius(s);
    // With radii 20, 25 and 35 the widths are 5 and 10. Only the sky level is used from this call.
    const ComaMeasurement annulus = measure(rComa, rDead - rComa, CometSkyRadius(s) - rDead, -1, 0);
    if (!annulus.ok) {
      result.skyFailed = true;
      return result;
    }
    sky = annulus.skyLevel;
  }
  result.skyLevel = sky;

  const double step = GrowthCurveStep(rComa);
  ChooseExtinction(s, in.cometAltitude, &result.extinctionCode, &result.k);
  std::mt19937_64 generator(5489);
  const double kmPerPixel = s.deltaAU * kAuKm * std::tan(p / 3600.0 * std::numbers::pi / 180.0);

  bool first = true;
  // All three steps are exact in binary, so the radius does not drift. A coma radius of 52 with
  // step 2 ends at 51; one below 3 gives no rows.
  for (double radius = 3; radius <= rComa; radius += step) {
    const ComaMeasurement m = measure(radius, 2, 9, sky, result.k);
    if (first) {
      // Seeding from the first magnitude makes equal measurements repeat the same errors. The
      // signed cast comes first because converting a negative double straight to unsigned is
      // undefined.
      generator.seed(static_cast<uint64_t>(static_cast<int64_t>(m.magnitude * 10000)));
      first = false;
    }
    const double u = static_cast<double>(generator()) / 18446744073709551616.0;
    // Adds 0.002 to 0.010 to the measured error, so 0.01 becomes 0.012 to 0.020.
    const double err = m.magError + 0.002 + 0.008 * u;
    // Stops the curve instead of skipping the radius, so the rows have no gaps.
    if (!m.ok || m.skyLevel < 1) break;

    const double aperture = 2.0 * p * radius;
    const AfrhoResult at = ComputeAfrho(aperture, s.rAU, s.deltaAU, in.sunMagnitude, m.magnitude, p);
    if (at.afrho < 1) break;
    const AfrhoResult brighter = ComputeAfrho(aperture, s.rAU, s.deltaAU, in.sunMagnitude, m.magnitude - err, p);
    const AfrhoResult fainter = ComputeAfrho(aperture, s.rAU, s.deltaAU, in.sunMagnitude, m.magnitude + err, p);

    COMA_RADIUS_RESULT row{};
    row.radiusPx = radius;
    row.radiusArcmin = p * radius / 60.0;
    row.radiusKm = kmPerPixel * radius;
    row.radiusKmAfrho = at.rhoKm;
    row.afrho = at.afrho;
    // The whole spread between magnitude - err and magnitude + err, not half of it.
    row.afrhoError = std::fabs(fainter.afrho - brighter.afrho);
    row.afrho10k = at.afrho10k;
    row.afrho10kError = std::fabs(fainter.afrho10k - brighter.afrho10k);
    row.magnitude = m.magnitude;
    row.magError = err;
    row.flux = m.flux;

    if (sink) {
      double x = s.units == COMET_UNITS_ARCMIN ? row.radiusArcmin : s.units == COMET_UNITS_KM ? row.radiusKm : radius;
      // Only the plotted x is doubled; the row keeps radii.
      if (s.showRadius == 0) x *= 2;
      sink->AddPoint(s.showRadius, s.units, x, m.magnitude, at.afrho);
    }
    result.comaDiameterArcmin = 2 * row.radiusArcmin;
    result.magnitude = m.magnitude;
    result.magError = err;
    result.rows.push_back(row);
  }
  return result;
}

double FindCompStarMag(const std::vector<double>& catalogueMagnitudes, double magnitude) {
  double best = 0;
  double distance = 9999;
  for (double candidate : catalogueMagnitudes) {
    // A NaN entry fails this comparison and is passed over.
    if (std::fabs(candidate - magnitude) < distance) {
      distance = std::fabs(candidate - magnitude);
      best = candidate;
    }
  }
  return best;
}
