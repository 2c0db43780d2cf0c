/*
 * Exercises the fast-streak search on small painted images whose right answer can be worked out by
 * hand. A fill grows one object from a seed pixel and marks a visit map; a scan turns a streak
 * image into a list of objects, using the plain image to rule out empty regions; joining then
 * merges neighbouring pieces in that list. A further layer repeats the scan at a higher sigma
 * while it finds too many objects. The small helpers for comparing, counting and classifying
 * objects are tested alone, and the fill is also checked against a labelling made by a Python
 * script.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

#include "tracking/fast_object.h"
#include "tracking/fast_search_params.h"
#include "tracking/fast_streak_scan.h"

namespace {

// A width x height image of one value with rectangles painted into it.
struct FastTestImage {
  // Pixels are stored row by row, so (x, y) is at y * width + x.
  int width, height;
  std::vector<uint16_t> pixels;
  FastTestImage(int w, int h, uint16_t value) : width(w), height(h), pixels(size_t(w) * h, value) {}
  // Both corners are included, so a box covers (x1 - x0 + 1) * (y1 - y0 + 1) pixels: 50..89 by
  // 100..102 is 40 * 3 = 120. The box must lie inside the image, as the indices are used
  // unchecked.
  void Paint(int x0, int y0, int x1, int y1, uint16_t value) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) pixels[size_t(y) * width + x] = value;
  }
};

// The object filled from (x, y) in a fresh visit map, which is left in visited.
FAST_OBJECT FillFrom(const FastTestImage& streak, int x, int y, int threshold,
                     std::vector<uint8_t>& visited) {
  visited.assign(streak.pixels.size(), 0);
  FAST_OBJECT o{};
  FastStreakScan().Fill(streak.pixels.data(), streak.width, streak.height, visited.data(), x, y,
                        threshold, o);
  return o;
}

// Sets the size alone; the limits stay at their defaults, such as the minimum of 45 pixels that
// several tests rely on.
FAST_SEARCH_PARAMS ParamsFor(const FastTestImage& image) {
  FAST_SEARCH_PARAMS params;
  params.width = image.width;
  params.height = image.height;
  return params;
}

// The result is 100 * |a - b| / min(a, b), with the divisor kept at 0.0001 or more: 0 against 5
// gives 100 * 5 / 0.0001 = 5000000 instead of a division by zero.
TEST(FastObjectCompare, PercentDifferenceUsesTheSmallerValueWithAFloor) {
  struct Case {
    double a, b, expected;
  } cases[] = {{0.0, 5.0, 5000000.0}, {5.0, 0.0, 5000000.0}, {10.0, 15.0, 50.0},
               {15.0, 10.0, 50.0},    {7.0, 7.0, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PercentDifference(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// The signature is a 5 x 5 grid of blocks stored by rows, so block (row, column) is at 5 * row +
// column: (1, 1) is 6 and (2, 4) is 14. The distance sums absolute differences, here 3 + 4 from
// the inner blocks and 0.4 * (5 + 10) from the ring, 13 in all.
TEST(FastObjectCompare, SignatureDistanceWeighsInnerBlocksFullyAndTheRingAtFourTenths) {
  FAST_OBJECT a{}, b{};
  a.signature[12] = 10;  // centre block (2, 2)
  b.signature[12] = 7;
  EXPECT_DOUBLE_EQ(SignatureDistance(a, b), 3.0);
  a.signature[6] = 4;    // inner block (1, 1)
  EXPECT_DOUBLE_EQ(SignatureDistance(a, b), 7.0);
  b.signature[0] = 5;    // corner of the ring
  b.signature[14] = 10;  // block (2, 4), ring
  EXPECT_DOUBLE_EQ(SignatureDistance(a, b), 7.0 + 0.4 * 15.0);
  EXPECT_DOUBLE_EQ(SignatureDistance(b, a), SignatureDistance(a, b));
}

// The blocks are 5 x 5 pixels. Around (30, 30) the centre block spans 28 to 32 and its upper left
// neighbour 23 to 27, so the painted areas fall into one block each.
TEST(FastObjectCompare, SignatureCountsPixelsAboveTheSkyPerBlock) {
  FastTestImage image(60, 60, 100);
  image.Paint(23, 23, 27, 27, 200);  // exactly block (1, 1) around centre (30, 30)
  image.Paint(28, 28, 28, 29, 200);  // two pixels of the centre block
  FAST_OBJECT o{};
  // Both coordinates round to 30. Cutting off the fraction would put y at 29 and shift the blocks
  // by a row.
  o.x = 30.4;
  o.y = 29.6;
  // Halfway between background 100 and painted 200, so just the painted pixels count.
  o.skyLevel = 150.0;
  ComputeFastSignature(o, image.pixels.data(), image.width, image.height);
  for (int k = 0; k < 25; ++k) {
    const int expected = k == 6 ? 25 : k == 12 ? 2 : 0;
    EXPECT_EQ(o.signature[k], expected) << k;
  }
}

TEST(FastObjectParams, MaximumPresetLowersTheLimits) {
  FAST_SEARCH_PARAMS params;
  EXPECT_EQ(params.minPixelCount, 45);
  EXPECT_EQ(params.strictAllowed, 1);
  ApplyFastSearchPreset(params, kFastPresetMaximum);
  EXPECT_EQ(params.preset, 1);
  EXPECT_DOUBLE_EQ(params.minStreakMean, 3.0);
  EXPECT_DOUBLE_EQ(params.strictMinSNR, 1.0);
  EXPECT_DOUBLE_EQ(params.minEccentricity, 0.0);
  EXPECT_DOUBLE_EQ(params.minSNR, 1.0);
  EXPECT_DOUBLE_EQ(params.minLength, 4.0);
  EXPECT_EQ(params.strictAllowed, 0);
  EXPECT_EQ(params.minPixelCount, 10);
  // Going back to the standard preset must restore what the maximum preset lowered, so the same
  // parameters can be reused for another search.
  ApplyFastSearchPreset(params, kFastPresetStandard);
  EXPECT_DOUBLE_EQ(params.minLength, 8.0);
  EXPECT_EQ(params.minPixelCount, 45);
  params.exposure = 30.0;
  params.pixelScale = 1.5;
  ComputeFastTrailSpeed(params);
  // The shortest accepted trail, 8 pixels, crossed in 30 seconds at a scale of 1.5: 8 / 30 * 1.5 *
  // 60 = 24. The minimum length enters the speed, so it has to be computed again after a change of
  // preset.
  EXPECT_DOUBLE_EQ(params.trailSpeed, 8.0 / 30.0 * 1.5 * 60.0);
}

// The limit follows the image area: 256 x 256 is a quarter of 512 x 512 and gets 2.5 instead of
// 10. It stays fractional and is not rounded to a whole object.
TEST(FastObjectParams, DensityLimitKeepsAnAllowanceForSmallImages) {
  FAST_SEARCH_PARAMS params;
  params.width = 256;
  params.height = 256;
  EXPECT_DOUBLE_EQ(FastDensityLimit(params), 2.5);
  params.width = params.height = 512;
  EXPECT_DOUBLE_EQ(FastDensityLimit(params), 10.0);
}

// Hand-drawn shapes: pixel counts and bounding boxes of their 8-connected component.
TEST(FastFloodFill, CountsAndBoxesOfHandDrawnShapes) {
  // Rows are drawn with '#' for object pixels and must all have the same length, since the width
  // is taken from the first. The box corners are inclusive.
  struct Shape {
    const char* name;
    std::vector<const char*> rows;
    int seedX, seedY, count, minX, minY, maxX, maxY;
  } shapes[] = {
      {"diagonal joins through corners", {"#....", ".#...", "..#..", "...#."}, 0, 0, 4, 0, 0, 3, 3},
      {"U shape", {"#...#", "#...#", "#####"}, 0, 0, 9, 0, 0, 4, 2},
      {"blobs meeting at a corner", {"##...", "##...", "..##.", "..##."}, 0, 0, 8, 0, 0, 3, 3},
      {"separate blob stays out", {"##..#", "##..#", ".....", "...##"}, 0, 0, 4, 0, 0, 1, 1},
      {"ring around a hole", {"###", "#.#", "###"}, 1, 0, 8, 0, 0, 2, 2},
      {"spiral", {"#####", "....#", "###.#", "#...#", "#####"}, 0, 0, 17, 0, 0, 4, 4},
  };
  // One scanner serves all the shapes, so anything a fill left behind in it would upset the next.
  FastStreakScan scan;
  for (const Shape& s : shapes) {
    const int h = int(s.rows.size()), w = int(std::strlen(s.rows[0]));
    std::vector<uint16_t> streak;
    for (const char* row : s.rows)
      for (int x = 0; x < w; ++x) streak.push_back(row[x] == '#' ? 9 : 0);
    std::vector<uint8_t> visited(streak.size(), 0);
    FAST_OBJECT o{};
    // The return value is the sum of the streak values over the object. With 9 per pixel the U
    // shape of 9 pixels gives 81.
    const double sum = scan.Fill(streak.data(), w, h, visited.data(), s.seedX, s.seedY, 1, o);
    EXPECT_EQ(o.pixelCount, s.count) << s.name;
    EXPECT_DOUBLE_EQ(sum, 9.0 * s.count) << s.name;
    EXPECT_EQ(o.started, 1) << s.name;
    EXPECT_EQ(o.minX, s.minX) << s.name;
    EXPECT_EQ(o.minY, s.minY) << s.name;
    EXPECT_EQ(o.maxX, s.maxX) << s.name;
    EXPECT_EQ(o.maxY, s.maxY) << s.name;
  }
}

// Every component of a field of hand-drawn shapes and random specks, filled from its first pixel in
// raster order, against scikit-image's 8-connected labelling of the same pixels.
TEST(FastFloodFill, ComponentsAgreeWithScikitImage) {
  const char* art[] = {
      "#.....####......#...#.......###.....",
      ".#....#..#......#...#......#...#....",
      "..#...#..#......#####.....#.....#...",
      "...#..####...............#.......#..",
      "....#.......##...##......#.......#..",
      ".........#..##...##.......#.....#...",
      "........#.....##...........#...#....",
      ".......#......##............###.....",
      "######.............#####............",
      "#....#.............#...#.....#.#.#..",
      "#.##.#.............#.#.#......#.#...",
      "#.#..#.............#.###.....#.#.#..",
      "#.####.............#.........#...#..",
  };
  const int artW = int(std::strlen(art[0])), artH = int(std::size(art));
  const int w = 48, h = 40;
  // The art is drawn one pixel in from the top left corner and fills rows 1 to 13. The specks
  // start at row 15, so the blank row 14 keeps them from joining the shapes. They do reach the
  // left, right and bottom borders, which tests the fill at the image edge.
  FastTestImage streak(w, h, 0);
  for (int y = 0; y < artH; ++y)
    for (int x = 0; x < artW; ++x)
      if (art[y][x] == '#') streak.pixels[size_t(y + 1) * w + size_t(x + 1)] = uint16_t(1 + (x * 7 + y) % 50);
  // The fixed seed makes runs repeatable, but the standard leaves the algorithm of
  // bernoulli_distribution to the library, so the pattern may differ between toolchains. That is
  // harmless here because the reference is computed from the same pixels.
  std::mt19937 random(5);
  std::bernoulli_distribution speck(0.3);
  for (int y = artH + 2; y < h; ++y)
    for (int x = 0; x < w; ++x) streak.pixels[size_t(y) * w + size_t(x)] = uint16_t(speck(random) ? 1 + x % 3 : 0);

  testsupport::TempDir dir;
  // Written as low byte then high byte whatever the machine's own order. The file has no header,
  // so width and height go to the script as arguments.
  std::string raw(streak.pixels.size() * 2, '\0');
  for (size_t i = 0; i < streak.pixels.size(); ++i) {
    raw[2 * i] = char(streak.pixels[i] & 0xFF);
    raw[2 * i + 1] = char(streak.pixels[i] >> 8);
  }
  testsupport::WriteBinaryFile(dir.path() / "streak.raw", raw);
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "tracking" / "label_reference.py",
      {(dir.path() / "streak.raw").string(), std::to_string(w), std::to_string(h)});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;

  // One line per component: its first pixel, its pixel count and its box. The text is compared
  // whole with the script's output, so order and format have to match exactly.
  std::ostringstream ours;
  std::vector<uint8_t> visited(streak.pixels.size(), 0);
  FastStreakScan scan;
  int components = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t at = size_t(y) * w + size_t(x);
      // The visit map is kept across all fills. That is what makes each component appear once, at
      // its first pixel in raster order; clearing it would report a component again for each of
      // its pixels.
      if (streak.pixels[at] == 0 || visited[at]) continue;
      FAST_OBJECT o{};
      scan.Fill(streak.pixels.data(), w, h, visited.data(), x, y, 1, o);
      ours << x << ' ' << y << ' ' << o.pixelCount << ' ' << o.minX << ' ' << o.minY << ' ' << o.maxX << ' '
           << o.maxY << '\n';
      ++components;
    }
  }
  // Without a floor on the count, two empty or nearly empty outputs could agree and prove little.
  EXPECT_GT(components, 40);
  EXPECT_EQ(ours.str(), r.out);
}

TEST(FastFloodFill, ExtremePointsLieAtTheMiddleOfTheirSide) {
  // Whichever pixel of a side the fill meets first, the extreme point is the middle of the
  // object's pixels on that side (the lower middle of an even run).
  struct Shape {
    const char* name;
    std::vector<std::array<int, 4>> boxes;  // x0, y0, x1, y1
    // In the last shape the top row spans x 10 to 13, so its middle is 11; the left column spans y
    // 10 to 11, giving 10; the right column y 12 to 13, giving 12; the bottom row x 14 to 17,
    // giving 15. Halves are rounded down.
    int xAtMinY, yAtMinX, yAtMaxX, xAtMaxY;
  } shapes[] = {
      {"3 x 3 block", {{10, 10, 12, 12}}, 11, 11, 11, 11},
      {"3 x 4 block", {{10, 10, 12, 13}}, 11, 11, 11, 11},
      {"tall left end, thin bar", {{10, 10, 10, 14}, {11, 12, 20, 12}}, 10, 12, 12, 10},
      {"steps down to the right", {{10, 10, 13, 11}, {14, 12, 17, 13}}, 11, 10, 12, 15},
  };
  for (const Shape& shape : shapes) {
    FastTestImage streak(30, 30, 0);
    for (const auto& b : shape.boxes) streak.Paint(b[0], b[1], b[2], b[3], 5);
    std::vector<uint8_t> visited;
    // The seed is the top left corner of the first box, so the fill meets the sides away from
    // their middles.
    const FAST_OBJECT o = FillFrom(streak, shape.boxes[0][0], shape.boxes[0][1], 1, visited);
    EXPECT_EQ(o.xAtMinY, shape.xAtMinY) << shape.name;
    EXPECT_EQ(o.yAtMinX, shape.yAtMinX) << shape.name;
    EXPECT_EQ(o.yAtMaxX, shape.yAtMaxX) << shape.name;
    EXPECT_EQ(o.xAtMaxY, shape.xAtMaxY) << shape.name;
  }
}

// The fill runs from x 0 to 3 and stops at the weak pixel, which is marked as examined but not
// counted. Pixel 5 behind it is not reached and stays unmarked, so a later seed can still start an
// object there.
TEST(FastFloodFill, PixelsBelowTheThresholdStayMarkedButOutside) {
  FastTestImage streak(10, 3, 0);
  streak.Paint(0, 1, 9, 1, 5);
  streak.pixels[1 * 10 + 4] = 2;  // a weak pixel breaks the line at threshold 3
  std::vector<uint8_t> visited;
  const FAST_OBJECT o = FillFrom(streak, 0, 1, 3, visited);
  EXPECT_EQ(o.pixelCount, 4);
  EXPECT_EQ(o.maxX, 3);
  EXPECT_EQ(visited[1 * 10 + 4], 1);
  EXPECT_EQ(visited[1 * 10 + 5], 0);
}

// The streak value of 50 is far above the strength limit everywhere, so an empty list can be put
// down to the image's shape alone.
TEST(FastStreakScanTest, NarrowImagesHoldNoObjects) {
  for (auto [w, h] : {std::pair{20, 500}, std::pair{500, 20}}) {
    FastTestImage image(w, h, 1000), streak(w, h, 50);
    FAST_SEARCH_PARAMS params = ParamsFor(image);
    FastObjectList list;
    FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
    EXPECT_TRUE(list.empty()) << w << " x " << h;
  }
}

TEST(FastStreakScanTest, FindsTwoStreaksWithTheirGeometry) {
  // The plain image is a uniform 1000: a zero there would count as an empty image part and
  // suppress seeds.
  FastTestImage image(400, 400, 1000), streak(400, 400, 0);
  streak.Paint(50, 100, 89, 102, 8);    // horizontal: 40 x 3 pixels
  streak.Paint(300, 200, 302, 259, 6);  // vertical: 3 x 60 pixels
  FAST_SEARCH_PARAMS params = ParamsFor(image);
  FastObjectList list;
  FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
  // The list follows the raster order of the seeds, so the streak starting at row 100 comes before
  // the one at row 200.
  ASSERT_EQ(list.size(), 2u);
  const FAST_OBJECT& a = *list[0];
  EXPECT_EQ(a.pixelCount, 120);
  EXPECT_DOUBLE_EQ(a.strength, 8.0);
  // End points in the middle of the short sides, whatever the fill order.
  EXPECT_EQ(a.x1, 50);
  EXPECT_EQ(a.y1, 101);
  EXPECT_EQ(a.x2, 89);
  EXPECT_EQ(a.y2, 101);
  EXPECT_DOUBLE_EQ(a.y, 101.0);
  EXPECT_DOUBLE_EQ(a.x, 69.5);
  // The length is the diagonal of the bounding box, 39 by 2 pixels between outermost centres, not
  // the distance of 39 between the end points.
  EXPECT_DOUBLE_EQ(a.length, std::sqrt(39.0 * 39.0 + 4.0));
  EXPECT_GT(a.eccentricity, 0.9);
  const FAST_OBJECT& b = *list[1];
  EXPECT_EQ(b.pixelCount, 180);
  EXPECT_EQ(b.x1, 301);
  EXPECT_EQ(b.y1, 200);
  EXPECT_EQ(b.x2, 301);
  EXPECT_EQ(b.y2, 259);
  EXPECT_DOUBLE_EQ(b.x, 301.0);
  EXPECT_DOUBLE_EQ(b.y, 229.5);
}

TEST(FastStreakScanTest, DropsFaintSmallAndEdgeObjects) {
  // The kept box has 20 * 3 = 60 pixels of value 5. The others each break one rule: 22 * 2 = 44
  // pixels is one below the minimum of 45, value 3 is below the mean of 4, and the box of 6 * 8 =
  // 48 pixels has its centre at y 8.5, too near the border.
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    uint16_t value;
    size_t expected;
  } cases[] = {
      {"kept", 40, 40, 59, 42, 5, 1},
      {"too few pixels (44)", 40, 40, 61, 41, 5, 0},
      {"mean below 4", 40, 40, 59, 42, 3, 0},
      {"centre inside the margin", 40, 5, 45, 12, 5, 0},
  };
  for (const Case& c : cases) {
    FastTestImage image(100, 100, 1000), streak(100, 100, 0);
    streak.Paint(c.x0, c.y0, c.x1, c.y1, c.value);
    FAST_SEARCH_PARAMS params = ParamsFor(image);
    FastObjectList list;
    FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
    EXPECT_EQ(list.size(), c.expected) << c.name;
  }
}

TEST(FastStreakScanTest, SeedsNearEmptyImagePartsAreSkipped) {
  // A vertical streak at x 22..24 next to an empty strip at x 0..19: the 15 x 15 box of every
  // streak pixel reaches into the strip, so none of them seeds an object.
  for (bool emptyStrip : {false, true}) {
    FastTestImage image(100, 100, 1000), streak(100, 100, 0);
    // A zero in the plain image stands for no data. The box reaches 7 pixels to each side, so even
    // from x = 24 it touches 17, inside the strip. The streak is the same in both runs, so the
    // strip alone decides.
    if (emptyStrip) image.Paint(0, 0, 19, 99, 0);
    streak.Paint(22, 30, 24, 80, 6);
    FAST_SEARCH_PARAMS params = ParamsFor(image);
    FastObjectList list;
    FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
    EXPECT_EQ(list.size(), emptyStrip ? 0u : 1u) << emptyStrip;
  }
}

}  // namespace

namespace {

TEST(FastJoinPieces, PiecesSixteenPixelsApartJoinSeventeenStayApart) {
  for (int gap : {16, 17}) {
    FastTestImage image(300, 300, 1000), streak(300, 300, 0);
    streak.Paint(50, 100, 89, 102, 8);
    // The gap is the difference between the facing end columns: at 16 the first piece ends at x 89
    // and the second starts at 105, with 15 empty columns between them.
    streak.Paint(89 + gap, 100, 89 + gap + 39, 102, 6);
    FAST_SEARCH_PARAMS params = ParamsFor(image);
    FastObjectList list;
    FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
    // The scan itself leaves the pieces apart at either gap; merging is a separate pass over its
    // list.
    ASSERT_EQ(list.size(), 2u) << gap;
    JoinFastPieces(params, image.pixels.data(), list);
    if (gap == 16) {
      ASSERT_EQ(list.size(), 1u);
      const FAST_OBJECT& o = *list[0];
      // joinCount is the number of pieces in a joined object and stays 0 for one that was not
      // joined. The strength becomes (8 + 6) / 2 = 7, the pixel counts add up to 240, and the
      // centre is taken between the outer ends, (50 + 144) / 2 = 97.
      EXPECT_DOUBLE_EQ(o.joinCount, 2.0);
      EXPECT_DOUBLE_EQ(o.strength, 7.0);
      EXPECT_EQ(o.pixelCount, 240);
      EXPECT_EQ(o.x1, 50);
      EXPECT_EQ(o.x2, 89 + gap + 39);
      EXPECT_DOUBLE_EQ(o.x, (50 + 89 + gap + 39) / 2.0);
    } else {
      ASSERT_EQ(list.size(), 2u);
      EXPECT_DOUBLE_EQ(list[0]->joinCount, 0.0);
      EXPECT_DOUBLE_EQ(list[0]->strength, 8.0);
    }
  }
}

TEST(FastJoinPieces, AJoinCentredNearAnEmptyPartDropsBothPieces) {
  FastTestImage image(300, 300, 1000), streak(300, 300, 0);
  streak.Paint(50, 100, 89, 102, 8);
  streak.Paint(105, 100, 144, 102, 6);
  // The facing ends at x 89 and 105 are both 8 columns away, just beyond the 7 that a seed's box
  // reaches, so the scan still finds two objects. It is the joined centre that fails, and the
  // pieces are not put back.
  image.pixels[100 * 300 + 97] = 0;  // under the joined centre (97, 100), away from both pieces
  FAST_SEARCH_PARAMS params = ParamsFor(image);
  FastObjectList list;
  FastStreakScan().Scan(params, streak.pixels.data(), image.pixels.data(), list);
  ASSERT_EQ(list.size(), 2u);
  JoinFastPieces(params, image.pixels.data(), list);
  EXPECT_TRUE(list.empty());
}

}  // namespace

namespace {

TEST(FastStaticStar, CountsCentralMedianPixelsAtTheThreshold) {
  // 22 of the 25 central pixels at the threshold: a static star; 21: not.
  for (int bright : {22, 21}) {
    FastTestImage median(40, 40, 100);
    int painted = 0;
    // Paints the first 21 or 22 pixels of the 5 x 5 box in raster order. They equal the threshold
    // of 500 exactly, so the comparison must include it.
    for (int y = 18; y <= 22; ++y)
      for (int x = 18; x <= 22; ++x)
        if (painted < bright) median.pixels[size_t(y) * 40 + x] = 500, ++painted;
    median.pixels[size_t(23) * 40 + 20] = 500;  // outside the box
    FAST_OBJECT o{};
    // 19.6 and 20.4 both round to 20, which centres the box on 18 to 22. Cutting off the fraction
    // would move it to x 17 to 21 and lose a column of bright pixels.
    o.x = 19.6;
    o.y = 20.4;
    const int count = CountFastBrightPixels(o, median.pixels.data(), 40, 40, 500.0);
    EXPECT_EQ(count, bright);
    // The comparison is strictly greater, so the constant is the highest count that is not yet a
    // static star.
    EXPECT_EQ(count > kFastStaticStarPixels, bright == 22);
  }
}

}  // namespace

namespace {

// A 512 x 512 streak image (limit 10 objects) holding `count` separate 3 x 20 streaks.
FastTestImage StreaksImage(int count) {
  // Eight streaks to a row, 60 pixels apart, with rows 40 apart, so 11 streaks fill one row and
  // put three in the next. The spacing is too wide for touching, and 60 pixels each clears the
  // minimum of 45.
  FastTestImage streak(512, 512, 0);
  for (int i = 0; i < count; ++i) {
    const int x = 20 + (i % 8) * 60, y = 20 + (i / 8) * 40;
    streak.Paint(x, y, x + 19, y + 2, 6);
  }
  return streak;
}

// Exactly 10 objects are within the limit and 11 are not. Sigma rises by 0.25 from 1.0 to 1.75,
// four attempts at most; if the last is still too dense the result is empty, not the crowded list.
TEST(FastDensityRetry, RaisesSigmaUntilTheImageIsSparseEnough) {
  struct Case {
    std::vector<int> countsPerSigma;
    std::vector<float> expectedSigmas;
    size_t expectedObjects;
  } cases[] = {
      {{10}, {1.0f}, 10},
      {{11, 10}, {1.0f, 1.25f}, 10},
      {{11, 11, 11, 3}, {1.0f, 1.25f, 1.5f, 1.75f}, 3},
      {{11, 11, 11, 11}, {1.0f, 1.25f, 1.5f, 1.75f}, 0},
  };
  for (const Case& c : cases) {
    FastTestImage image(512, 512, 1000);
    std::vector<FastTestImage> streaks;
    for (int n : c.countsPerSigma) streaks.push_back(StreaksImage(n));
    std::vector<float> sigmas;
    FAST_SEARCH_PARAMS params = ParamsFor(image);
    params.minPixelCount = 45;
    FastObjectList list;
    FastStreakScan scan;
    ScanFastStreaksWithinDensity(
        params, scan,
        [&](float sigma) {
          sigmas.push_back(sigma);
          // The nth call gets the nth image. The index is held at the last image, so a call too
          // many shows up as an extra sigma and does not read past the vector.
          return streaks[std::min(sigmas.size(), streaks.size()) - 1].pixels.data();
        },
        image.pixels.data(), list);
    // Exact comparison works because quarter steps have no rounding error in binary floating
    // point.
    EXPECT_EQ(sigmas, c.expectedSigmas) << c.countsPerSigma.size();
    EXPECT_EQ(list.size(), c.expectedObjects);
    // The store must hold the final attempt's objects alone; leftovers of a rejected attempt would
    // make it larger than the list.
    EXPECT_EQ(params.objectStore.size(), c.expectedObjects);
  }
}

}  // namespace

namespace {

// Length decides first: the 25-long case has the roundness and pixel count of the first one and
// still is not compact. A short object is compact if it is round or has few pixels, so at length
// 15 and eccentricity 0.8 the verdict turns on 45 pixels against 60.
TEST(FastCompactObject, ShortSmallOrRoundObjectsAreCompact) {
  struct Case {
    const char* name;
    double length, eccentricity;
    int pixels;
    bool compact;
  } cases[] = {
      {"48-pixel blob 9 long, eccentricity 0.3", 9.0, 0.3, 48, true},
      {"round but larger blob", 15.0, 0.3, 120, true},
      {"short thin streak of many pixels", 15.0, 0.8, 60, false},
      {"short streak of few pixels", 15.0, 0.8, 45, true},
      {"streak 25 long", 25.0, 0.3, 48, false},
  };
  for (const Case& c : cases) {
    // The other fields stay zero, so the verdict can depend on these three values alone.
    FAST_OBJECT o{};
    o.length = c.length;
    o.eccentricity = c.eccentricity;
    o.pixelCount = c.pixels;
    EXPECT_EQ(IsFastObjectCompact(o), c.compact) << c.name;
  }
}

}  // namespace
