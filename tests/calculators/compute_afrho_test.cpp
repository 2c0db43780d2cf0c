// Afrho from magnitude and geometry: the calculator's worked defaults and the textbook formula.
#include <gtest/gtest.h>

#include <cmath>

#include "calculators/compute_afrho.h"

namespace {

TEST(ComputeAfrhoTest, CalculatorDefaults) {
  // Sun -27.09, comet 12.77, 1.27"/px, radius 6.6 px (16.764"), delta 0.633, r 1.377.
  const AfrhoResult result = ComputeAfrho(16.764, 1.377, 0.633, -27.09, 12.77, 1.27);
  EXPECT_EQ(std::lround(result.rhoKm), 3848);
  EXPECT_EQ(std::lround(result.afrho), 201);
  EXPECT_EQ(std::lround(result.afrho10k), 77);
}

// Afrho = (2 delta r)^2 / rho * 10^(0.4 (mSun - m)) with delta and rho in cm, r in AU. The routine
// uses 2.512 per magnitude, which differs from 10^0.4 by < 0.25 % over these magnitude ranges.
TEST(ComputeAfrhoTest, AgreesWithTheTextbookFormula) {
  struct Case {
    double mag, rAU, deltaAU, rhoKm;
  } const cases[] = {{12.77, 1.377, 0.633, 3848}, {8.0, 0.8, 0.4, 5000},  {15.5, 3.2, 2.6, 20000},
                     {18.2, 5.0, 4.3, 10000},     {10.0, 1.0, 1.0, 1500}, {6.5, 0.5, 1.2, 30000}};
  const double scale = 1.5;
  const double auCm = 149597870.7e5;
  for (const Case& c : cases) {
    // The aperture diameter that gives rho at the comet.
    const double kmPerPixel = std::tan(scale / 3600.0 * M_PI / 180.0) * c.deltaAU * 149597870.691;
    const double aperture = 2.0 * scale * c.rhoKm / kmPerPixel;
    const AfrhoResult result = ComputeAfrho(aperture, c.rAU, c.deltaAU, -26.74, c.mag, scale);
    EXPECT_NEAR(result.rhoKm, c.rhoKm, 1e-6 * c.rhoKm);
    const auto textbook = [&](double rhoKm) {
      const double delta = c.deltaAU * auCm;
      return std::pow(2.0 * delta * c.rAU, 2.0) / (rhoKm * 1e5) * std::pow(10.0, 0.4 * (-26.74 - c.mag));
    };
    EXPECT_NEAR(result.afrho / textbook(c.rhoKm), 1.0, 0.0025) << "m " << c.mag;
    EXPECT_NEAR(result.afrho10k / textbook(10000), 1.0, 0.0025) << "m " << c.mag;
    EXPECT_NEAR(result.afrho * c.rhoKm, result.afrho10k * 10000, 1e-6 * result.afrho * c.rhoKm);
  }
}

TEST(ComputeAfrhoTest, NegativeGeometryGivesZeroAfrho) {
  const AfrhoResult negativeDelta = ComputeAfrho(16.764, 1.377, -0.633, -27.09, 12.77, 1.27);
  EXPECT_EQ(negativeDelta.afrho, 0.0);
  EXPECT_LT(negativeDelta.rhoKm, 0.0);
  EXPECT_EQ(ComputeAfrho(-16.764, 1.377, 0.633, -27.09, 12.77, 1.27).afrho, 0.0);
}

}  // namespace
