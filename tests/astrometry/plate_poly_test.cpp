// Standard coordinates against ERFA's gnomonic projection, the monomial order, the similarity of
// two correspondences and the nearest-neighbour search against a brute-force search.
#include "astrometry/plate_poly.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/angles.h"

namespace {

using testsupport::kDeg;


TEST(PlatePoly, StandardCoordinatesMatchErfa) {
  const struct {
    // The second case crosses RA 0 (359.9 to 0.3), and the third lies near the pole, where 40
    // degrees of RA span only a short distance on the sky.
    double ra0, dec0, ra, dec;
  } cases[] = {{150.0, 30.0, 150.4, 29.7}, {359.9, -10.0, 0.3, -9.6}, {20.0, 85.0, 60.0, 86.5}, {200.0, -60.0, 198.0, -61.2}};
  for (const auto& c : cases) {
    double xi = 0, eta = 0;
    ASSERT_EQ(eraTpxes(c.ra * kDeg, c.dec * kDeg, c.ra0 * kDeg, c.dec0 * kDeg, &xi, &eta), 0);
    double p[2] = {c.ra, c.dec};
    // Converts p in place from degrees of sky to degrees on the tangent plane. ERFA works in
    // radians, hence the kDeg factors, and p is kept as it is for the way back below.
    SkyToStandard(p, c.ra0, c.dec0);
    EXPECT_NEAR(p[0], xi / kDeg, 1e-12) << c.ra;
    EXPECT_NEAR(p[1], eta / kDeg, 1e-12) << c.ra;
    double ra = 0, dec = 0;
    eraTpsts(xi, eta, c.ra0 * kDeg, c.dec0 * kDeg, &ra, &dec);
    StandardToSky(p, c.ra0, c.dec0);
    // The remainder folds the RA difference into -180 to 180, so 360.3 and 0.3 count as equal and
    // the convention for wrapping RA doesn't matter.
    EXPECT_NEAR(std::remainder(p[0] - ra / kDeg, 360.0), 0, 1e-10) << c.ra;
    EXPECT_NEAR(p[1], dec / kDeg, 1e-10) << c.ra;
  }
}

TEST(PlatePoly, MonomialsOfOrderTwoAndThree) {
  double terms[10];
  PolyMonomials(terms, 2, 3.0, 5.0);
  // With x = 3 and y = 5 this is 1, x, y, x², xy, y²: the degree rises, and within one degree the
  // power of x falls. The coefficient indices in the other tests rest on this order.
  const double order2[6] = {1, 3, 5, 9, 15, 25};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(terms[i], order2[i]) << i;
  PolyMonomials(terms, 3, 2.0, -1.0);
  const double order3[10] = {1, 2, -1, 4, -2, 1, 8, -4, 2, -1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(terms[i], order3[i]) << i;
  EXPECT_EQ(PolyTermCount(10), kPlatePolyTerms);
}

TEST(PlatePoly, HigherTermsOnlyFromOrderTwo) {
  PLATE_POLY_SOLUTION s{};
  s.xi[1] = 1;
  s.eta[2] = 1;
  s.xi[3] = 0.5;   // x²
  s.eta[5] = -2;   // y²
  s.xi[6] = 10;    // x³, used from order 3 only
  const double p[2] = {2, 3};
  double out[2];
  const struct {
    double order;
    // The order is a double, and 2.6 already brings in the cubic term: xi = 2 + 2 + 80 = 84. At
    // order 2 the same coefficients give xi = 4 and eta = -15.
    double xi, eta;
  } cases[] = {{1, 2, 3}, {2, 2 + 0.5 * 4, 3 - 2 * 9}, {2.6, 2 + 0.5 * 4 + 10 * 8, 3 - 2 * 9}};
  for (const auto& c : cases) {
    s.order = c.order;
    PlatePolyEvaluate(s, p, out);
    EXPECT_DOUBLE_EQ(out[0], c.xi) << c.order;
    EXPECT_DOUBLE_EQ(out[1], c.eta) << c.order;
  }
}

TEST(PlatePoly, SimilarityMapsBothStarsOntoTheirPoints) {
  PLATE_POLY_SOLUTION s{};
  s.order = 1;
  const double v[2] = {120.0, -40.0}, w[2] = {-300.0, 215.0};
  const double cv[2] = {0.011, -0.02}, cw[2] = {-0.1, 0.07};
  SimilarityFromPair(&s, v, w, cv, cw);
  double out[2];
  PlatePolyEvaluate(s, v, out);
  EXPECT_NEAR(out[0], cv[0], 1e-15);
  EXPECT_NEAR(out[1], cv[1], 1e-15);
  PlatePolyEvaluate(s, w, out);
  EXPECT_NEAR(out[0], cw[0], 1e-15);
  EXPECT_NEAR(out[1], cw[1], 1e-15);
  // A rotation and scale with one parity: xi = c - Q x + P y, eta = d + P x + Q y.
  EXPECT_DOUBLE_EQ(s.xi[1], -s.eta[2]);
  // Two points can be matched by either parity, so the checks above can't tell them apart. With
  // these signs the determinant xi[1]·eta[2] - xi[2]·eta[1] is -(P² + Q²), a mirrored map.
  EXPECT_DOUBLE_EQ(s.xi[2], s.eta[1]);
}

TEST(PlatePoly, NearestStandardMatchesBruteForce) {
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<STANDARD_POINT> catalogue(300);
  for (auto& p : catalogue) p = {u(generator), u(generator)};
  std::sort(catalogue.begin(), catalogue.end(), [](const auto& a, const auto& b) { return a.xi < b.xi; });
  for (int q = 0; q < 200; ++q) {
    // Queries reach 10 percent beyond the catalogue's square, so some lie outside it.
    const double query[2] = {u(generator) * 1.1, u(generator) * 1.1};
    const double radius = q % 2 == 0 ? 0.08 : 0.02;
    int expectedIndex = -1;
    // Starting at the radius with a strict comparison makes a miss come out as the radius itself
    // with index -1.
    double expected = radius;
    for (size_t i = 0; i < catalogue.size(); ++i) {
      const double d = std::hypot(catalogue[i].xi - query[0], catalogue[i].eta - query[1]);
      if (d < expected) {
        expected = d;
        expectedIndex = static_cast<int>(i);
      }
    }
    // Starts at -2 so that an index left unwritten differs from the -1 of a miss.
    int index = -2;
    EXPECT_DOUBLE_EQ(FindNearestStandard(300, catalogue.data(), query, &index, radius), expected);
    EXPECT_EQ(index, expectedIndex);
  }
  int index = 0;
  const double query[2] = {0, 0};
  EXPECT_EQ(FindNearestStandard(0, catalogue.data(), query, &index, 0.5), 0.5);
  EXPECT_EQ(index, -1);
}

}  // namespace
