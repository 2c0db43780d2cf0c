// Sky pixels of circular, elliptical and rectangular rings and the choice of quadrant.
#include "image/sky_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every pixel holds its own value 1 + column + width × row.
std::vector<uint16_t> NumberedImage(int width, int height) {
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  // Values are unique only up to 65535 pixels, after which the 16-bit cast wraps. The largest
  // image here is 37 × 31, or 1147 pixels.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(1 + i);
  return pixels;
}

// Gives the value NumberedImage puts at a position, so finding it in a list identifies the pixel:
// column 5, row 2 of an 11-wide image holds 1 + 5 + 22 = 28.
double ValueAt(int width, int column, int row) { return 1 + column + width * row; }

// 10 left of and above (cx, cy), 20 left and at or below, 30 right (or on) and above, 40 right and
// at or below.
std::vector<uint16_t> QuadrantImage(int width, int height, int cx, int cy) {
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      pixels[static_cast<size_t>(r) * width + c] = (c < cx) ? (r < cy ? 10 : 20) : (r < cy ? 30 : 40);
    }
  }
  return pixels;
}

size_t CountOf(const ValueList& list, double v) { return static_cast<size_t>(std::count(list.begin(), list.end(), v)); }

TEST(SkyRing, AnnulusKeepsBothBoundaries) {
  const std::vector<uint16_t> image = NumberedImage(11, 11);
  // The leftover 99 must vanish: CollectAnnulusPixels replaces the list's contents instead of
  // appending to them.
  ValueList sky{99};
  CollectAnnulusPixels(image.data(), 11, 11, 5, 5, 3, 3, &sky, {});
  std::sort(sky.begin(), sky.end());
  EXPECT_EQ(sky, (ValueList{ValueAt(11, 5, 2), ValueAt(11, 2, 5), ValueAt(11, 8, 5), ValueAt(11, 5, 8)}))
      << "exactly the pixels at distance 3";

  CollectAnnulusPixels(image.data(), 11, 11, 5, 5, 2, 3, &sky, {});
  EXPECT_EQ(sky.size(), 20u) << "squared distances 4, 5, 8 and 9: 4 + 8 + 4 + 4 pixels";
  CollectAnnulusPixels(image.data(), 11, 11, 0, 0, 2, 3, &sky, {});
  EXPECT_EQ(sky.size(), 7u) << "in the corner only offsets (2,0) (0,2) (1,2) (2,1) (2,2) (3,0) (0,3) remain";
}

// The ring's pixels in the order of a column-by-column scan of its box, every pixel whose squared
// distance lies within the squared radii: rings inside, across every edge and corner, without an
// inner radius, with one past the outer, and with zeros excluded and quadrants chosen.
TEST(SkyRing, AnnulusHoldsThePixelsOfTheBoxScanInItsOrder) {
  constexpr int kW = 37, kH = 31;
  std::vector<uint16_t> image = NumberedImage(kW, kH);
  // Zeros fall on every fifth pixel. As 37 is not a multiple of 5, they shift from row to row and
  // are spread over all the columns, so most rings meet some.
  for (size_t i = 0; i < image.size(); i += 5) image[i] = 0;
  const struct {
    int x, y, inner, outer;
  } rings[] = {{18, 15, 5, 14}, {2, 3, 5, 14}, {35, 29, 4, 9}, {-3, 10, 2, 6}, {18, 15, 0, 7},
               {18, 15, 9, 6},  {18, 15, 0, 0}, {18, 40, 3, 12}, {10, 10, -2, 3}, {18, 15, 3, -1}};
  for (const auto& ring : rings) {
    for (const bool exclude : {false, true}) {
      for (const bool quads : {false, true}) {
        SKY_RING_OPTIONS options;
        options.bExclude = exclude;
        options.bQuads = quads;
        SKY_QUADRANTS expected;
        // Columns form the outer loop because the order of the values is compared too. The box is
        // clipped to the image, and an outer radius of -1 makes it empty: from column 19 to column
        // 17 for x = 18.
        for (long long c = std::max(ring.x - ring.outer, 0); c <= ring.x + ring.outer && c < kW; ++c) {
          for (long long r = std::max(ring.y - ring.outer, 0); r <= ring.y + ring.outer && r < kH; ++r) {
            const uint16_t v = image[static_cast<size_t>(r * kW + c)];
            const long long dx = c - ring.x, dy = r - ring.y, d2 = dx * dx + dy * dy;
            // Both radii are inclusive. The inner one counts only when positive, since squaring -2
            // would otherwise cut out a hole of radius 2. With radii 9 and 6 no squared distance
            // is both at least 81 and at most 36, so nothing is kept.
            if ((exclude && v == 0) || (ring.inner > 0 && d2 < ring.inner * ring.inner) ||
                d2 > ring.outer * ring.outer) {
              continue;
            }
            // Pixels on the centre column or row belong to the right or lower side, the same split
            // that QuadrantImage uses. Without quadrants everything goes into list 0.
            const int q = quads ? (dx < 0 ? (dy < 0 ? 0 : 1) : (dy < 0 ? 2 : 3)) : 0;
            expected.lists[q].push_back(v);
            expected.sums[q] += v;
          }
        }
        ValueList want, sky{99};
        // The expected list goes through the real selection, so this test checks the collecting
        // and its order; the selection rules have their own test below.
        SelectSkyQuadrant(options, expected, &want);
        CollectAnnulusPixels(image.data(), kW, kH, ring.x, ring.y, ring.inner, ring.outer, &sky, options);
        EXPECT_EQ(sky, want) << ring.x << "," << ring.y << " radii " << ring.inner << "-" << ring.outer
                             << (exclude ? " excluding zeros" : "") << (quads ? " by quadrant" : "");
      }
    }
  }
}

TEST(SkyRing, ExcludedZerosAndEmptyRings) {
  std::vector<uint16_t> image(20 * 20, 0);
  for (int r = 5; r < 15; ++r) {
    for (int c = 5; c < 15; ++c) image[r * 20 + c] = 100;
  }
  ValueList sky;
  SKY_RING_OPTIONS exclude;
  exclude.bExclude = true;
  // The ring reaches only to column and row 4, while the block of 100s starts at 5.
  CollectAnnulusPixels(image.data(), 20, 20, 2, 2, 1, 2, &sky, exclude);
  EXPECT_TRUE(sky.empty()) << "a ring wholly in the zero border";
  CollectAnnulusPixels(image.data(), 20, 20, 2, 2, 1, 2, &sky, {});
  EXPECT_FALSE(sky.empty());
  EXPECT_EQ(CountOf(sky, 0), sky.size());
  // Moved to (4, 4), the ring straddles the block's corner: offset (1, 1) lands on a 100 and
  // offset (-1, 0) on a zero, which must be dropped.
  CollectAnnulusPixels(image.data(), 20, 20, 4, 4, 1, 2, &sky, exclude);
  EXPECT_FALSE(sky.empty());
  EXPECT_EQ(CountOf(sky, 100), sky.size());
}

TEST(SkyRing, QuadrantChoiceSkipsEmptyQuadrants) {
  struct Case {
    int cx, cy, choice;
    double value;
  };
  const Case cases[] = {
      {4, 4, 0, 10}, {4, 4, 1, 20},  // four filled quadrants: lowest and second-lowest mean
      {0, 4, 0, 30}, {0, 4, 1, 40},  // at the left edge the left quadrants are empty
      {0, 0, 0, 40}, {0, 0, 1, 40},  // in the corner one quadrant serves both choices
  };
  for (const Case& c : cases) {
    // The image is split at the ring's own centre, so each quadrant holds a single value and the
    // collected value tells which quadrant was chosen.
    const std::vector<uint16_t> image = QuadrantImage(9, 9, c.cx, c.cy);
    SKY_RING_OPTIONS options;
    options.bQuads = true;
    options.nQuadChoice = c.choice;
    ValueList sky;
    CollectAnnulusPixels(image.data(), 9, 9, c.cx, c.cy, 1, 3, &sky, options);
    // An empty list would pass the next check, as 0 equals 0.
    ASSERT_FALSE(sky.empty()) << c.cx << "," << c.cy << " choice " << c.choice;
    EXPECT_EQ(CountOf(sky, c.value), sky.size()) << c.cx << "," << c.cy << " choice " << c.choice;
  }
}

TEST(SkyRing, SelectingAmongEqualMeansPrefersTheLowerQuadrant) {
  SKY_QUADRANTS quadrants;
  // The means are 7, 5 and 5, and the last quadrant is empty. Quadrant 1 has the larger sum, 10
  // against 5, so ranking by sums instead of means would pick quadrant 2.
  quadrants.lists = {ValueList{7}, ValueList{5, 5}, ValueList{5}, ValueList{}};
  quadrants.sums = {7, 10, 5, 0};
  SKY_RING_OPTIONS options;
  options.bQuads = true;
  ValueList out{1};
  SelectSkyQuadrant(options, quadrants, &out);
  EXPECT_EQ(out, (ValueList{1, 5, 5})) << "appended: quadrant 1 ranks before quadrant 2";
  // Equal means still take separate ranks, so the second-lowest is quadrant 2 with its single 5,
  // not quadrant 0 with 7.
  options.nQuadChoice = 1;
  out.clear();
  SelectSkyQuadrant(options, quadrants, &out);
  EXPECT_EQ(out, (ValueList{5}));
  options.bQuads = false;
  out.clear();
  SelectSkyQuadrant(options, quadrants, &out);
  EXPECT_EQ(out, (ValueList{7})) << "without quadrants list 0 is used";
}

TEST(SkyRing, EllipticalRingRotatesAndCountsAxisPixelsTwice) {
  const std::vector<uint16_t> image = NumberedImage(21, 21);
  ValueList sky;
  // Semi-axes 4 and 1 with a ring of 1: reaches 5 along x, 2 along y.
  CollectEllipticalRingPixels(image.data(), 21, 21, &sky, {}, 10, 10, 4, 1, 0, 1, 0);
  // Column 15 is the far end of the long axis, 4 + 1 from the centre. A pixel on an axis is the
  // border of two quadrants and is added once for each.
  EXPECT_EQ(CountOf(sky, ValueAt(21, 15, 10)), 2u);
  EXPECT_EQ(CountOf(sky, ValueAt(21, 10, 15)), 0u);
  CollectEllipticalRingPixels(image.data(), 21, 21, &sky, {}, 10, 10, 4, 1, 0, 1, 90);
  // The previous call put this pixel in twice, so a count of 0 also shows that the list is
  // replaced.
  EXPECT_EQ(CountOf(sky, ValueAt(21, 15, 10)), 0u);
  EXPECT_EQ(CountOf(sky, ValueAt(21, 10, 15)), 2u) << "rotated by 90 degrees the x extent lies along y";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 10, 5)), 2u);

  // With both semi-axes 3 and no gap, the ring runs from radius 3 to 4, so (13, 10) lies on its
  // inner edge and the centre stays out.
  CollectEllipticalRingPixels(image.data(), 21, 21, &sky, {}, 10, 10, 3, 3, 0, 1, 0);
  EXPECT_EQ(CountOf(sky, ValueAt(21, 13, 10)), 2u) << "offset (A1, 0) is added for quadrants 0 and 1";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 10, 10)), 0u);
}

TEST(SkyRing, RectangularRing) {
  const std::vector<uint16_t> image = NumberedImage(21, 21);
  ValueList sky;
  // Half-sides 2 and 1 with a gap of 1 and a ring of 1: inner 3 × 2, outer 4 × 3.
  CollectRectangularRingPixels(image.data(), 21, 21, &sky, {}, 10, 10, 2, 1, 1, 1, 0);
  // Offset (4, 3) from the centre, so the outer boundary itself belongs to the ring.
  EXPECT_EQ(CountOf(sky, ValueAt(21, 14, 13)), 1u) << "outer corner";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 6, 7)), 1u) << "opposite outer corner";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 13, 10)), 2u) << "on the inner edge of the x side";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 12, 11)), 0u) << "inside the inner rectangle";
  EXPECT_EQ(CountOf(sky, ValueAt(21, 15, 10)), 0u) << "beyond the outer rectangle";
}

// The caller names the quadrant here; it is not worked out from the coordinates. The 2 × 2 image
// holds 0 and 5 in its upper row, 6 and 7 in its lower one.
TEST(SkyRing, AddRingPixelRoundsAndIgnoresOutsidePoints) {
  const std::vector<uint16_t> image{0, 5, 6, 7};
  SKY_QUADRANTS quadrants;
  SKY_RING_OPTIONS options;
  options.bQuads = true;
  options.bExclude = true;
  AddRingPixel(image.data(), 2, 2, options, 2, &quadrants, 0.6, 0.4);  // (1, 0)
  AddRingPixel(image.data(), 2, 2, options, 2, &quadrants, -0.4, 1.2);  // (0, 1)
  AddRingPixel(image.data(), 2, 2, options, 3, &quadrants, 0.2, 0.2);  // (0, 0) is a zero
  // 1.6 rounds to column 2, just past the edge. Cutting off the fraction would give column 1 and
  // wrongly add its 5.
  AddRingPixel(image.data(), 2, 2, options, 3, &quadrants, 1.6, 0.0);  // outside
  AddRingPixel(image.data(), 2, 2, options, 3, &quadrants, 1.0, -1.6);  // outside
  EXPECT_EQ(quadrants.lists[2], (ValueList{5, 6}));
  // The sum must follow the list, 5 + 6 = 11, because the quadrants are ranked by means taken from
  // these sums.
  EXPECT_EQ(quadrants.sums[2], 11);
  EXPECT_TRUE(quadrants.lists[3].empty());
}

}  // namespace
