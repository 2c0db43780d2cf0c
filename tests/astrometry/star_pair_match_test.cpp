// Matching image stars to a catalogue by star pairs. The catalogue is made from standard
// coordinates through ERFA, and the image positions from a known plate polynomial, so the fit has
// known coefficients to recover.
#include "astrometry/star_pair_match.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/angles.h"

namespace {

using testsupport::kDeg;

constexpr double kRa0 = 150.0, kDec0 = 30.0;
constexpr double kZeroPoint = 22.5;

// The true plate: xi = X0 - Q x + P y and -eta = Y0 + P x + Q y (degrees, x and y in arcseconds,
// scale 1.02 / 3600 degrees per arcsecond, rotated by 20 degrees), plus a small x² term in xi.
struct Plate {
  double p = 1.02 / 3600 * std::sin(20 * kDeg), q = -1.02 / 3600 * std::cos(20 * kDeg);
  double x0 = 0.003, y0 = -0.002;
  double quadratic = 0;  // coefficient of x² in xi
};

// Inverts the plate for the image position of a standard point.
void ImagePosition(const Plate& plate, double xi, double negEta, double* x, double* y) {
  // Linear inverse first, then a few fixed-point steps for the quadratic term.
  double px = 0, py = 0;
  for (int i = 0; i < 20; ++i) {
    const double a = xi - plate.x0 - plate.quadratic * px * px, b = negEta - plate.y0;
    const double det = -plate.q * plate.q - plate.p * plate.p;
    px = (a * plate.q - plate.p * b) / det;
    py = (-plate.q * b - plate.p * a) / det;
  }
  *x = px;
  *y = py;
}

struct MatchField {
  std::vector<MATCH_IMAGE_STAR> image;
  std::vector<MATCH_CATALOG_STAR> catalogue;
};

// 45 catalogue stars, 40 of them in the image (brightest first), and 3 image stars without a
// catalogue counterpart.
MatchField MakeField(const Plate& plate) {
  std::mt19937 generator(9);
  std::uniform_real_distribution<double> u(-0.2, 0.2), mag(10.0, 15.0);
  MatchField field;
  std::vector<std::pair<double, MATCH_IMAGE_STAR>> image;
  for (int i = 0; i < 45; ++i) {
    const double xi = u(generator), eta = u(generator), m = mag(generator);
    double ra = 0, dec = 0;
    eraTpsts(xi * kDeg, eta * kDeg, kRa0 * kDeg, kDec0 * kDeg, &ra, &dec);
    MATCH_CATALOG_STAR c{};
    c.ra = eraAnp(ra) / kDeg;
    c.dec = dec / kDeg;
    c.magnitude = static_cast<int16_t>(std::lround(m * 100));
    field.catalogue.push_back(c);
    if (i >= 40) continue;
    MATCH_IMAGE_STAR s{};
    ImagePosition(plate, xi, -eta, &s.x, &s.y);
    s.flux = std::llround(std::pow(10.0, -0.4 * (c.magnitude / 100.0 - kZeroPoint)));
    image.push_back({m, s});
  }
  for (int i = 0; i < 3; ++i) {
    MATCH_IMAGE_STAR s{};
    s.x = 200.0 * (i + 1) - 350;
    s.y = 90.0 * i - 400;
    s.flux = 5;
    image.push_back({20.0, s});
  }
  std::stable_sort(image.begin(), image.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : image) field.image.push_back(entry.second);
  return field;
}

PLATE_MATCH_PARAMS Params() {
  PLATE_MATCH_PARAMS params{};
  params.tangentRa = kRa0;
  params.tangentDec = kDec0;
  params.scaleTolerance = 1.21;
  params.matchTolerance = 1.0;
  return params;
}

int Match(const MatchField& field, PLATE_POLY_SOLUTION* s, const PLATE_MATCH_PARAMS& params, int pairStars,
          STAR_MATCH_RMS* rms) {
  return MatchStarPairs(field.image.data(), static_cast<int>(field.image.size()), s, params, pairStars,
                        field.catalogue.data(), static_cast<int>(field.catalogue.size()), 0, rms);
}

TEST(StarPairMatch, OrderOneRecoversThePlateAndZeroPoint) {
  const Plate plate;
  const MatchField field = MakeField(plate);
  PLATE_POLY_SOLUTION s{};
  s.order = 1;
  STAR_MATCH_RMS rms;
  EXPECT_EQ(Match(field, &s, Params(), 15, &rms), 40);
  EXPECT_NEAR(s.xi[0], plate.x0, 1e-9);
  EXPECT_NEAR(s.xi[1], -plate.q, 1e-11);
  EXPECT_NEAR(s.xi[2], plate.p, 1e-11);
  EXPECT_NEAR(s.eta[0], plate.y0, 1e-9);
  EXPECT_NEAR(s.eta[1], plate.p, 1e-11);
  EXPECT_NEAR(s.eta[2], plate.q, 1e-11);
  EXPECT_LT(rms.total, 1e-4);
  EXPECT_NEAR(s.zeroPoint, kZeroPoint, 0.01);  // fluxes are whole counts
  EXPECT_EQ(s.tangentRa, kRa0);
  EXPECT_EQ(s.tangentDec, kDec0);
  // The solution maps an image star onto its catalogue position.
  double sky[2];
  const double p[2] = {field.image[0].x, field.image[0].y};
  PlatePolyToSky(sky, p, s);
  bool found = false;
  for (const auto& c : field.catalogue) found = found || (std::fabs(c.ra - sky[0]) < 1e-7 && std::fabs(c.dec - sky[1]) < 1e-7);
  EXPECT_TRUE(found);
}

TEST(StarPairMatch, OrderTwoFitsADistortion) {
  Plate plate;
  plate.quadratic = 3e-11;  // about 2 arcseconds at the field's edge
  const MatchField field = MakeField(plate);
  PLATE_POLY_SOLUTION s{};
  s.order = 2;
  STAR_MATCH_RMS rms;
  EXPECT_EQ(Match(field, &s, Params(), 15, &rms), 40);
  EXPECT_EQ(s.order, 2);
  EXPECT_NEAR(s.xi[3], plate.quadratic, 1e-14);
  EXPECT_LT(rms.total, 1e-3);
}

TEST(StarPairMatch, OrderZeroReturnsTheBestPairScore) {
  const MatchField field = MakeField(Plate());
  PLATE_POLY_SOLUTION s{};
  STAR_MATCH_RMS rms;
  // All 15 pair stars have catalogue counterparts: 2 + 13 matches.
  EXPECT_EQ(Match(field, &s, Params(), 15, &rms), 15);
  EXPECT_NEAR(s.xi[1], -Plate().q, 1e-8);
  EXPECT_EQ(rms.total, 0);
}

TEST(StarPairMatch, NoPairGivesNoResult) {
  const MatchField field = MakeField(Plate());
  PLATE_MATCH_PARAMS wrongScale = Params();
  MatchField shrunk = field;
  for (auto& star : shrunk.image) {
    star.x *= 0.001;  // every image pair far shorter than any catalogue pair
    star.y *= 0.001;
  }
  const struct {
    const MatchField* field;
    int pairStars;
    double order;
  } cases[] = {{&field, 1, 0}, {&field, 1, 2}, {&field, 0, 1}, {&shrunk, 15, 0}, {&shrunk, 15, 1}};
  for (const auto& c : cases) {
    PLATE_POLY_SOLUTION s{};
    s.order = c.order;
    s.xi[4] = 7;
    STAR_MATCH_RMS rms{1, 1, 1};
    EXPECT_EQ(Match(*c.field, &s, wrongScale, c.pairStars, &rms), 0) << c.pairStars << " " << c.order;
    EXPECT_TRUE(std::all_of(s.xi, s.xi + kPlatePolyTerms, [](double v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(s.eta, s.eta + kPlatePolyTerms, [](double v) { return v == 0; }));
    EXPECT_EQ(s.tangentRa, kRa0);
    EXPECT_EQ(rms.xi, 0);
    EXPECT_EQ(rms.total, 0);
  }
}

TEST(StarPairMatch, RotationTestRejectsOtherOrientations) {
  const MatchField field = MakeField(Plate());
  const double angle = std::atan2(Plate().p, -Plate().q);
  const struct {
    double expected;
    bool accepted;
  } cases[] = {{angle, true}, {angle + 0.5, false}, {angle - 2 * M_PI + 0.01, true}, {angle - 0.2, false}};
  for (const auto& c : cases) {
    PLATE_MATCH_PARAMS params = Params();
    params.expectedRotation = c.expected;
    params.rotationTolerance = 0.05;
    PLATE_POLY_SOLUTION s{};
    STAR_MATCH_RMS rms;
    const int result = Match(field, &s, params, 15, &rms);
    if (c.accepted) {
      EXPECT_EQ(result, 15) << c.expected;
    } else {
      // Only chance pairs of the right length remain; none brings the other stars along.
      EXPECT_LE(result, 3) << c.expected;
    }
  }
  // Without an expected rotation the tolerance bounds |xi_y / xi_x| = tan 20 degrees = 0.364.
  for (const auto& [tolerance, accepted] : {std::pair{0.5, true}, std::pair{0.3, false}}) {
    PLATE_MATCH_PARAMS params = Params();
    params.rotationTolerance = tolerance;
    PLATE_POLY_SOLUTION s{};
    STAR_MATCH_RMS rms;
    const int result = Match(field, &s, params, 15, &rms);
    EXPECT_TRUE(accepted ? result == 15 : result <= 3) << tolerance << " " << result;
  }
}

}  // namespace
