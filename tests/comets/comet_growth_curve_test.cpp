// The growth curve over a model coma whose flux grows in proportion to the radius (surface
// brightness 1/rho): radius steps, extinction choice, reproducible errors, the sky ring, failures
// and the points handed to the plot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comets/comet_growth_curve.h"

namespace {

// One request as the growth curve passed it to the measuring function. A negative fixedSky asks
// for the sky to be measured in the ring; zero or more is the sky value to use.
struct Call {
  double radius, deadZone, skyWidth, fixedSky, k;
};

// A coma of flux 1000 ADU per pixel of radius on zero point 22.5, sky 100 per pixel.
struct ModelComa {
  // Calls are kept in the order made, failed ones included, so a test can tell the sky pass from
  // the radii after it.
  std::vector<Call> calls;
  double skyLevel = 100;
  bool annulusFails = false;
  // No radius equals -1, so by default no radius fails.
  double failAtRadius = -1;
  ComaMeasureFn Fn() {
    // The function holds a pointer to this model, so the model must outlive it and stay where it
    // is.
    return [this](double radius, double deadZone, double skyWidth, double fixedSky, double k) {
      calls.push_back({radius, deadZone, skyWidth, fixedSky, k});
      ComaMeasurement m;
      // annulusFails touches only the sky pass. The radius is compared exactly, which works
      // because the curve's steps of 0.5, 1 and 2 px are exact in binary.
      m.ok = !(fixedSky < 0 && annulusFails) && radius != failAtRadius;
      m.flux = 1000 * radius;
      // At 3 px the flux is 3000, giving 22.5 - 2.5 log10(3000) = 13.807.
      m.magnitude = 22.5 - 2.5 * std::log10(m.flux);
      m.magError = 0.01;
      m.skyLevel = fixedSky >= 0 ? fixedSky : skyLevel;
      return m;
    };
  }
};

// Keeps only the x of each point, the one value that depends on the chosen units.
struct RecordingSink : GrowthCurveSink {
  std::vector<double> xs;
  void AddPoint(int, int, double x, double, double) override { xs.push_back(x); }
};

GrowthCurveInputs Inputs(double coma) {
  GrowthCurveInputs in;
  in.settings = MakeDefaultCometPhotometrySettings();
  in.settings.coma = coma;
  in.settings.deltaAU = 0.7;
  in.settings.rAU = 1.1;
  in.arcsecPerPixel = 1.5;
  in.cometAltitude = 40;
  return in;
}

TEST(CometGrowthCurveTest, RadiusStepsFollowTheComaRadius) {
  struct Case {
    double coma;
    double step;
    size_t rows;
    // The rows run from 3 px to the coma radius, both included: (20 - 3) / 0.5 + 1 = 35 and (51 -
    // 3) / 2 + 1 = 25. The pairs 20/21 and 50/51 sit on either side of a change of step; 2 lies
    // below the first radius.
    double last;
  } const cases[] = {{20, 0.5, 35, 20}, {21, 1, 19, 21}, {50, 1, 48, 50}, {51, 2, 25, 51}, {2, 0.5, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GrowthCurveStep(c.coma), c.step) << c.coma;
    ModelComa coma;
    const GrowthCurveResult result = MeasureGrowthCurve(Inputs(c.coma), coma.Fn(), nullptr);
    ASSERT_EQ(result.rows.size(), c.rows) << c.coma;
    // front() and back() need at least one row, so the empty curve is checked for zeros and left
    // here.
    if (c.rows == 0) {
      EXPECT_EQ(result.magnitude, 0.0);
      EXPECT_EQ(result.magError, 0.0);
      EXPECT_EQ(result.comaDiameterArcmin, 0.0);
      continue;
    }
    EXPECT_EQ(result.rows.front().radiusPx, 3.0);
    EXPECT_EQ(result.rows.back().radiusPx, c.last);
    EXPECT_EQ(result.rows[1].radiusPx - result.rows[0].radiusPx, c.step);
    EXPECT_EQ(result.magnitude, result.rows.back().magnitude);
    EXPECT_NEAR(result.comaDiameterArcmin, 2 * 1.5 * c.last / 60, 1e-12);
  }
}

TEST(CometGrowthCurveTest, ExtinctionChoice) {
  struct Case {
    int use, season;
    double altitude;
    char code;
    // Use 1 applies extinction only low in the sky, with 10.0 degrees still included and 10.1 not.
    // Use 2 applies it at 50 degrees too, and use 0 not even at 5. The season picks the letter and
    // the coefficient.
    double k;
  } const cases[] = {{1, 0, 10.0, 'a', 0.05}, {1, 0, 10.1, ' ', 0}, {0, 0, 5, ' ', 0},
                     {2, 1, 50, 'w', 0.035}, {2, 2, 50, 's', 0.065}, {1, 2, 3, 's', 0.065}};
  for (const Case& c : cases) {
    GrowthCurveInputs in = Inputs(10);
    in.settings.extinctionUse = c.use;
    in.settings.extinctionSeason = c.season;
    in.cometAltitude = c.altitude;
    ModelComa coma;
    const GrowthCurveResult result = MeasureGrowthCurve(in, coma.Fn(), nullptr);
    EXPECT_EQ(result.extinctionCode, c.code) << c.use << " " << c.altitude;
    EXPECT_EQ(result.k, c.k);
    EXPECT_EQ(coma.calls.back().k, c.k);  // the radii are measured with it
  }
}

TEST(CometGrowthCurveTest, RunsRepeatAndAfrhoOfA1OverRhoComaIsFlat) {
  ModelComa first, second;
  const GrowthCurveResult a = MeasureGrowthCurve(Inputs(40), first.Fn(), nullptr);
  const GrowthCurveResult b = MeasureGrowthCurve(Inputs(40), second.Fn(), nullptr);
  ASSERT_EQ(a.rows.size(), b.rows.size());
  ASSERT_FALSE(a.rows.empty());
  bool varies = false;
  for (size_t i = 0; i < a.rows.size(); ++i) {
    EXPECT_EQ(a.rows[i].magnitude, b.rows[i].magnitude);
    EXPECT_EQ(a.rows[i].magError, b.rows[i].magError);
    // The model reports 0.01 at every radius, so the range 0.012 to 0.020 and the variation within
    // it come from the growth curve itself.
    EXPECT_GE(a.rows[i].magError, 0.012);
    EXPECT_LE(a.rows[i].magError, 0.020);
    varies = varies || a.rows[i].magError != a.rows[0].magError;
    // Flux proportional to the radius: Afrho is the same at every radius, but for 2.512 per
    // magnitude being not quite 10^0.4: a flux ratio x reads as x^(2.5 log10 2.512).
    const double drift = std::pow(a.rows[i].radiusPx / 3.0, 2.5 * std::log10(2.512) - 1.0);
    // The exponent is about 0.00005, so at 40 px the drift is about 1.00013. That is far above the
    // tolerance of 1e-7, so a plain comparison with 1 would fail.
    EXPECT_NEAR(a.rows[i].afrho / a.rows[0].afrho, drift, 1e-7);
    // The same magnitude taken as the flux inside 10,000 km.
    EXPECT_NEAR(a.rows[i].afrho10k, a.rows[i].afrho * a.rows[i].radiusKmAfrho / 10000, 1e-6 * a.rows[i].afrho10k);
    EXPECT_GT(a.rows[i].afrhoError, 0.0);
    EXPECT_NEAR(a.rows[i].radiusKm, a.rows[i].radiusKmAfrho, 1e-6 * a.rows[i].radiusKm);
  }
  EXPECT_TRUE(varies);

  // Another first magnitude seeds other errors.
  GrowthCurveInputs brighter = Inputs(40);
  ModelComa third;
  third.skyLevel = 100;
  auto fn = third.Fn();
  const GrowthCurveResult c = MeasureGrowthCurve(
      brighter,
      [&](double r, double d, double s, double f, double k) {
        // Only the magnitude is shifted; flux and magError stay as the model gave them, so a
        // changed error in the row can only come from the magnitude.
        ComaMeasurement m = fn(r, d, s, f, k);
        m.magnitude -= 0.5;
        return m;
      },
      nullptr);
  EXPECT_NE(c.rows[0].magError, a.rows[0].magError);
}

TEST(CometGrowthCurveTest, SkyIsMeasuredInTheDrawnRing) {
  GrowthCurveInputs in = Inputs(30);
  in.settings.deadZone = 10;
  in.settings.skyAnnulus = 40;
  in.settings.scaleFactorIndex = 1;  // factor 2: R_coma 60, R_dead 80, R_sky 160
  ModelComa coma;
  coma.skyLevel = 123;
  const GrowthCurveResult result = MeasureGrowthCurve(in, coma.Fn(), nullptr);
  // The sky pass and at least one radius must have run before the calls are indexed.
  ASSERT_GE(coma.calls.size(), 2u);
  // The widths add up before scaling: 30 * 2 = 60, (30 + 10) * 2 = 80 and (30 + 10 + 40) * 2 =
  // 160. The ring is passed as differences, 80 - 60 = 20 and 160 - 80 = 80.
  EXPECT_EQ(coma.calls[0].radius, 60.0);
  EXPECT_EQ(coma.calls[0].deadZone, 20.0);  // from R_coma out to R_dead
  EXPECT_EQ(coma.calls[0].skyWidth, 80.0);  // from R_dead out to R_sky
  EXPECT_EQ(coma.calls[0].fixedSky, -1.0);
  EXPECT_EQ(result.skyLevel, 123.0);
  for (size_t i = 1; i < coma.calls.size(); ++i) {
    // Every radius reuses the one sky level found by the first call, so the rows differ by
    // aperture alone.
    EXPECT_EQ(coma.calls[i].fixedSky, 123.0);
    EXPECT_EQ(coma.calls[i].deadZone, 2.0);
    EXPECT_EQ(coma.calls[i].skyWidth, 9.0);
  }

  // The typed sky of the drawn-region method measures no annulus.
  in.settings.skyMethod = 1;
  in.typedSky = 77;
  ModelComa typed;
  MeasureGrowthCurve(in, typed.Fn(), nullptr);
  // With no sky pass, the first call is already the curve's first radius.
  EXPECT_EQ(typed.calls[0].radius, 3.0);
  EXPECT_EQ(typed.calls[0].fixedSky, 77.0);
}

TEST(CometGrowthCurveTest, FailuresEndTheCurve) {
  ModelComa annulus;
  annulus.annulusFails = true;
  const GrowthCurveResult failed = MeasureGrowthCurve(Inputs(30), annulus.Fn(), nullptr);
  EXPECT_TRUE(failed.skyFailed);
  EXPECT_TRUE(failed.rows.empty());
  EXPECT_EQ(failed.magnitude, 0.0);
  // A failed sky pass stops the run before any radius is measured.
  EXPECT_EQ(annulus.calls.size(), 1u);

  GrowthCurveInputs zeroSky = Inputs(30);
  zeroSky.settings.skyMethod = 1;
  zeroSky.typedSky = 0;
  ModelComa zero;
  const GrowthCurveResult none = MeasureGrowthCurve(zeroSky, zero.Fn(), nullptr);
  // A typed sky of 0 also yields no rows, but it is not reported as a failed sky measurement.
  EXPECT_FALSE(none.skyFailed);
  EXPECT_TRUE(none.rows.empty());

  ModelComa partial;
  partial.failAtRadius = 7;
  const GrowthCurveResult upTo = MeasureGrowthCurve(Inputs(30), partial.Fn(), nullptr);
  // The model would succeed again at 8 px, so four rows show that the curve stops at the first
  // failure instead of skipping it.
  ASSERT_EQ(upTo.rows.size(), 4u);  // 3, 4, 5, 6
  EXPECT_EQ(upTo.magnitude, upTo.rows.back().magnitude);
}

TEST(CometGrowthCurveTest, PlotPointsInTheChosenUnits) {
  struct Case {
    int units, showRadius;
    // At 1.5" per pixel and 0.7 AU a pixel spans about 761.5 km, so a diameter in km grows by
    // about 1523 per pixel of radius.
    double factor;  // x / radius in px
  } const cases[] = {{COMET_UNITS_PIXELS, 1, 1}, {COMET_UNITS_PIXELS, 0, 2}, {COMET_UNITS_ARCMIN, 1, 1.5 / 60},
                     {COMET_UNITS_KM, 0, 2 * 0.7 * 149597870.691 * std::tan(1.5 / 3600 * M_PI / 180)}};
  for (const Case& c : cases) {
    GrowthCurveInputs in = Inputs(10);
    in.settings.units = c.units;
    in.settings.showRadius = c.showRadius;
    ModelComa coma;
    RecordingSink sink;
    const GrowthCurveResult result = MeasureGrowthCurve(in, coma.Fn(), &sink);
    ASSERT_EQ(sink.xs.size(), result.rows.size());
    for (size_t i = 0; i < sink.xs.size(); ++i)
      EXPECT_NEAR(sink.xs[i], c.factor * result.rows[i].radiusPx, 1e-9 * sink.xs[i]) << c.units;
  }
}

TEST(CometGrowthCurveTest, NearestComparisonStarMagnitude) {
  EXPECT_EQ(FindCompStarMag({}, 12), 0.0);
  // Both 12.5 and 11.5 are 0.5 away from 12.0, so the order of the list decides.
  EXPECT_EQ(FindCompStarMag({10.0, 12.5, 11.5, 13.9}, 12.0), 12.5);  // the first of equals
  // 9.0 is 1 away and 14.0 is 4 away: the nearest may lie on the brighter side and need not come
  // first.
  EXPECT_EQ(FindCompStarMag({14.0, 9.0}, 10.0), 9.0);
}

}  // namespace
