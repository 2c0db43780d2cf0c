// Star-polygon matching: triangle limits and keys, thinning, and the transform chosen for
// shifted, rotated and identical star sets verified against a rendered reference.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "processing/align2.h"
#include "processing/align_star_fields.h"
#include "support/star_field.h"

namespace {

// Sets the position only; all other members are zero, so the polygon tests depend on geometry
// alone.
EXTRACTED_STAR At(double x, double y) {
  EXTRACTED_STAR s{};
  s.x = x;
  s.y = y;
  return s;
}

// Builds one triangle from the first three points, so at least three are needed and the result is
// 0 or 1. The default side limits are 400 and 2000.
size_t PolygonsOf(std::vector<std::pair<double, double>> points, int minSide = 400, int maxSide = 2000) {
  ExtractedStarList stars;
  for (auto [x, y] : points) stars.push_back(At(x, y));
  PolygonList out;
  MakePolygon(stars, 0, 1, 2, out, 3, minSide, maxSide);
  return out.size();
}

TEST(Align2Match, LongestSideLimitsAreInclusive) {
  const struct {
    double longest;
    size_t polygons;
  } cases[] = {{400, 1}, {2000, 1}, {399.9, 0}, {2000.1, 0}};
  for (const auto& c : cases) {
    // The third star sits above the middle of the base, so the base is the longest side in each
    // case: for 400 the other two sides are hypot(200, 150) = 250.
    EXPECT_EQ(PolygonsOf({{0, 0}, {c.longest, 0}, {c.longest / 2, 150}}), c.polygons) << c.longest;
  }
}

TEST(Align2Match, PolygonOrderAndKey) {
  ExtractedStarList stars = {At(0, 0), At(600, 0), At(100, 300)};
  PolygonList out;
  MakePolygon(stars, 0, 1, 2, out, 3, 400, 2000);
  ASSERT_EQ(out.size(), 1u);
  const STAR_POLYGON& p = *out[0];
  // Longest side first: (0, 0) to (600, 0), then round the ring in increasing polar angle.
  EXPECT_DOUBLE_EQ(align_star::DistNext(p.vertices[0]), 600.0);
  EXPECT_DOUBLE_EQ(p.vertices[0].x, 0.0);
  EXPECT_DOUBLE_EQ(p.vertices[1].x, 600.0);
  const double s1 = std::hypot(500, 300), s2 = std::hypot(100, 300), perimeter = 600 + s1 + s2;
  EXPECT_NEAR(p.perimeter, perimeter, 1e-9);
  // The sides are 600, about 583.1 and 316.2, and the perimeter is about 1499.3. That gives b =
  // 149, d = 40 and e = 97, and a key of 149 + 5000 * 20 + 150000 * 97 = 14650149.
  const int b = static_cast<int>(perimeter / 10), d = static_cast<int>(600 / perimeter * 100),
            e = static_cast<int>(s1 / 600 * 100);
  EXPECT_EQ(PolygonKey(p), b + 5000 * (d - 20) + 150000 * e);
  // Flat triangles and huge perimeters are not filed.
  ExtractedStarList line = {At(0, 0), At(500, 0), At(1000, 0)};
  PolygonList flat;
  // Limits of 0 and 1 << 30 let the triangle be built, so it is the key that rejects it. Its
  // longest side is half the perimeter, so d - 20 would be 30, and 5000 * 30 already equals one
  // step of e.
  MakePolygon(line, 0, 1, 2, flat, 3, 0, 1 << 30);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(PolygonKey(*flat[0]), -1);
}

TEST(Align2Match, HugePerimeterHasNoKey) {
  // The perimeter is 20000 + 2 * 18027.8, about 56056. A tenth of it is 5605, which would run past
  // the 5000 values the key leaves for that part.
  ExtractedStarList stars = {At(0, 0), At(20000, 0), At(10000, 15000)};
  PolygonList out;
  MakePolygon(stars, 0, 1, 2, out, 3, 0, 1 << 30);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GE(out[0]->perimeter, 50000.0);
  EXPECT_EQ(PolygonKey(*out[0]), -1);
}

TEST(Align2Match, ThinningDeletesEveryFourthFromTheFirst) {
  PolygonList list;
  for (int i = 0; i < 100000; ++i) {
    list.push_back(std::make_unique<STAR_POLYGON>());
    // The perimeter serves as a label for the original position. Positions 0, 4, 8 and so on go,
    // 25000 in all, so the survivors begin 1, 2, 3, 5.
    list.back()->perimeter = i;
  }
  Align2 align;
  align.ThinPolygons(list);
  ASSERT_EQ(list.size(), 75000u);
  EXPECT_EQ(list[0]->perimeter, 1);
  EXPECT_EQ(list[2]->perimeter, 3);
  EXPECT_EQ(list[3]->perimeter, 5);
}

TEST(Align2Match, MarkedPixelRingOrder) {
  constexpr int w = 20, h = 20;
  std::vector<uint16_t> map(w * h, 0);
  map[8 * w + 12] = 1;  // ring 2, right column
  map[12 * w + 8] = 1;  // ring 2, bottom row
  map[8 * w + 9] = 1;   // ring 2, top row: met first
  int x = 0, y = 0;
  ASSERT_TRUE(FindMarkedPixel(map.data(), w, h, 10, 10, &x, &y, 7));
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 8);
  // The last argument limits how far the search goes: all marks lie on ring 2, so a limit of 1
  // finds none.
  EXPECT_FALSE(FindMarkedPixel(map.data(), w, h, 10, 10, &x, &y, 1));
}

// A rendered reference field and the matcher's view of it.
class Align2MatchField : public ::testing::Test {
 protected:
  // Being a static constant, it can be used in the tests' lambdas without a capture; a capturing
  // lambda would not convert to the function pointers Match takes.
  static constexpr int kSize = 1600;
  void SetUp() override {
    stars_ = testsupport::RandomStars(25, kSize, kSize, 60, 40, 20000, 200000, 1.6, 7);
    testsupport::StarFieldOptions options;
    options.width = options.height = kSize;
    options.noise = 0;
    pixels_ = testsupport::RenderStarField(options, stars_);
    map_.assign(static_cast<size_t>(kSize) * kSize, 0);
    for (const auto& s : stars_) {
      ref_.push_back(At(s.x, s.y));
      // The map holds a brightness value at the pixel containing each star and zero elsewhere. A
      // flux of 20000 is stored as 430, for example.
      map_[static_cast<size_t>(s.y) * kSize + static_cast<size_t>(s.x)] =
          static_cast<uint16_t>(100 * std::log10(s.flux));
    }
    // One cell per 8 pixels plus one, 201 on a side, all starting at zero.
    cache_.assign(static_cast<size_t>(kSize / 8 + 1) * (kSize / 8 + 1), {0.0, 0.0});
    // The view points into the pixel, map, cache and lock members, so these must not be resized or
    // replaced once it is set.
    view_ = {pixels_.data(), map_.data(), kSize, kSize, &cache_, &lock_};
    align_.GeneratePolygons(ref_, refPolygons_);
    for (const auto& p : refPolygons_) align_.IndexPolygon(index_, *p);
  }

  // The transform found for image stars at the mapped reference positions.
  ALIGN_TRANSFORM Match(double (*mapX)(double, double), double (*mapY)(double, double)) {
    ExtractedStarList image;
    for (const auto& s : stars_) image.push_back(At(mapX(s.x, s.y), mapY(s.x, s.y)));
    PolygonList polygons;
    // The image stars go through the same polygon step as the reference, and each polygon is then
    // looked up in the reference index to collect candidate transforms.
    align_.GeneratePolygons(image, polygons);
    std::vector<POLYGON_MATCH> matches;
    for (const auto& p : polygons) align_.FindPolygonMatches(index_, *p, matches);
    ALIGN_TRANSFORM t;
    EXPECT_TRUE(align_.SelectBestMatch(matches, image, view_, kSize / 2, kSize / 2, &t));
    double residual = -1;
    // All 25 stars must be confirmed in the reference, so a transform that fits only part of the
    // field fails here.
    EXPECT_EQ(align_.VerifyTransform(t, view_, image, kSize / 2, kSize / 2, &residual), 25);
    EXPECT_LT(residual, 0.1);
    return t;
  }

  std::vector<testsupport::SyntheticStar> stars_;
  std::vector<uint16_t> pixels_, map_;
  std::vector<std::pair<double, double>> cache_;
  std::mutex lock_;
  ALIGN_REFERENCE_VIEW view_;
  Align2 align_;
  ExtractedStarList ref_;
  PolygonList refPolygons_;
  PolygonIndex index_;
};

TEST_F(Align2MatchField, IdenticalSets) {
  const auto t = Match([](double x, double) { return x; }, [](double, double y) { return y; });
  EXPECT_EQ(t.valid, 1);
  EXPECT_NEAR(t.theta, 0, 1e-9);
  EXPECT_NEAR(t.dx, 0, 1e-9);
  EXPECT_NEAR(t.dy, 0, 1e-9);
}

TEST_F(Align2MatchField, ShiftIsUndone) {
  // The transform leads from the image back to the reference, so its signs are opposite to the
  // shift: a star at (700, 500) appears at (710, 495) and needs -10 and +5.
  const auto t = Match([](double x, double) { return x + 10; }, [](double, double y) { return y - 5; });
  EXPECT_NEAR(t.theta, 0, 1e-9);
  EXPECT_NEAR(t.dx, -10, 1e-6);
  EXPECT_NEAR(t.dy, 5, 1e-6);
}

TEST_F(Align2MatchField, HalfTurnAboutTheCentre) {
  const auto t = Match([](double x, double) { return kSize - x; }, [](double, double y) { return kSize - y; });
  // Half a turn may come out as plus or minus pi, which is the same rotation, so the sign is
  // dropped. The turn is about the centre, (800, 800), and therefore leaves no shift.
  EXPECT_NEAR(std::abs(t.theta), std::numbers::pi, 1e-9);
  EXPECT_NEAR(t.dx, 0, 1e-6);
  EXPECT_NEAR(t.dy, 0, 1e-6);
}

}  // namespace
