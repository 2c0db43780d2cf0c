// The hot-pixel map and its repair: which pixels are hot (inside, at an edge, in a corner), what
// the map holds, and the neighbour medians written back in row order.
#include "processing/hot_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct Plane {
  int width;
  int height;
  std::vector<uint16_t> pixels;
  Plane(int w, int h, uint16_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint16_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

TEST(HotPixelMap, MarksIsolatedBrightPixelsWithTheirBoxQ3) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> bright;  // pixels set to 1000 on a background of 100
    int x, y;                                 // the pixel looked at
    int16_t entry;
  };
  const Case cases[] = {
      {"inside", {{5, 4}}, 5, 4, 100},
      {"left edge", {{0, 4}}, 0, 4, 100},
      {"bottom right corner", {{9, 7}}, 9, 7, 100},
      // Three bright neighbours: four pixels of the box are at least as bright.
      {"a cluster is not hot", {{5, 4}, {6, 4}, {5, 5}, {6, 5}}, 5, 4, 0},
      // Two bright neighbours still leave it hot; q3 of its 5 x 5 box is still the background.
      {"two bright neighbours", {{5, 4}, {6, 4}, {4, 4}}, 5, 4, 100},
      // A corner pixel's box holds 4 pixels; the pixels that row-major wrapping would reach
      // (the other end of the rows) are bright and must not count.
      {"top left corner, bright far edge", {{0, 0}, {9, 0}, {9, 1}, {8, 0}, {8, 1}, {9, 2}, {8, 2}}, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Plane plane(10, 8, 100);
    for (auto [x, y] : c.bright) plane.at(x, y) = 1000;
    std::vector<int16_t> map(plane.pixels.size(), -7);
    FindHotPixels(plane.pixels.data(), plane.width, plane.height, map.data(), true);
    EXPECT_EQ(map[static_cast<size_t>(c.y) * plane.width + c.x], c.entry);
    EXPECT_EQ(map[static_cast<size_t>(3) * plane.width + 2], 0);  // background cleared
  }
}

TEST(HotPixelMap, SpreadRatioAndZeroQ3AndTheClearFlag) {
  // (d - q1) / max(q3 - q1, 1): with q1 = 100 and q3 = 110 the pixel needs 130 to be hot.
  for (auto [value, hot] : {std::pair<uint16_t, bool>{129, false}, {130, true}}) {
    SCOPED_TRACE(value);
    Plane plane(9, 9, 100);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) plane.at(x, y) = (x + y) % 3 == 0 ? 110 : 100;
    }
    plane.at(4, 4) = value;
    std::vector<int16_t> map(plane.pixels.size(), 0);
    FindHotPixels(plane.pixels.data(), 9, 9, map.data(), true);
    EXPECT_EQ(map[4 * 9 + 4], hot ? 110 : 0);
  }
  // A hot pixel on a background of 0 gets its q3 of 0, so it stays unmarked; without the clear
  // flag a pixel that is not hot keeps its entry.
  Plane dark(6, 6, 0);
  dark.at(2, 2) = 500;
  std::vector<int16_t> map(dark.pixels.size(), 9);
  FindHotPixels(dark.pixels.data(), 6, 6, map.data(), false);
  EXPECT_EQ(map[2 * 6 + 2], 0);
  EXPECT_EQ(map[5 * 6 + 5], 9);
  FindHotPixels(dark.pixels.data(), 0, 6, map.data(), true);  // nothing to do, nothing read
}

TEST(HotPixelRepair, NeighbourMediansAtTheInsideEdgesAndCorners) {
  // Values 10 * (index + 1) in a 4 x 3 image.
  Plane plane(4, 3, 0);
  for (size_t i = 0; i < plane.pixels.size(); ++i) plane.pixels[i] = static_cast<uint16_t>(10 * (i + 1));
  struct Case {
    int x, y;
    uint16_t median;
  };
  const Case cases[] = {
      {1, 1, 70},   // 10 20 30 50 70 90 100 110: rank 4 of 8
      {0, 0, 50},   // 20 50 60: rank 1 of 3
      {3, 2, 80},   // 70 80 110: rank 1 of 3
      {0, 1, 60},   // 10 20 60 90 100: rank 2 of 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(HotPixelNeighbourMedian(plane.pixels.data(), 4, 3, c.x, c.y), c.median);
  }
  const uint16_t single[1] = {77};
  EXPECT_EQ(HotPixelNeighbourMedian(single, 1, 1, 0, 0), 0);
  const uint16_t pair[2] = {5, 9};
  EXPECT_EQ(HotPixelNeighbourMedian(pair, 2, 1, 0, 0), 9);
}

TEST(HotPixelRepair, ReplacesMarkedPixelsInRowOrderWithRepairedNeighbours) {
  // Two adjacent marked pixels: the second one sees the first one's new value.
  Plane plane(3, 3, 100);
  plane.at(0, 0) = 5000;
  plane.at(1, 0) = 4000;
  plane.at(2, 0) = 150;
  plane.at(0, 1) = 10;
  plane.at(1, 1) = 20;
  plane.at(2, 1) = 400;
  std::vector<int16_t> map(9, 0);
  map[0] = 1;
  map[1] = 1;
  FixHotPixels(plane.pixels.data(), 3, 3, map.data());
  EXPECT_EQ(plane.at(0, 0), 20);  // 10 20 4000
  EXPECT_EQ(plane.at(1, 0), 20);  // 10 20 20 150 400 (with the old 5000 it would be 150)
  EXPECT_EQ(plane.at(2, 2), 100);
  EXPECT_EQ(map[0], 1);
}

}  // namespace
