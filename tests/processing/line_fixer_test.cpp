// The row/column defect fixer on small synthetic frames: which pixels of a defective run are
// replaced, the border, stars, the exact fill of a background without spread, the no-op settings,
// and the repeatable but per-block distinct random fill.
#include "processing/line_fixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// A frame of two levels, 900 on 1 of every 5 pixels and 1000 elsewhere: its median and 75th
// percentile are both 1000, so replaced pixels become 1000 exactly. Every run of 7 pixels along a
// row holds both levels, so no pixel of it stands out.
struct LineFixerFrame {
  int width;
  int height;
  std::vector<uint16_t> pixels;

  LineFixerFrame(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) At(x, y) = (x + 2 * y) % 5 == 0 ? 900 : 1000;
    }
  }
  uint16_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The same frame with rows and columns swapped.
  LineFixerFrame Transposed() const {
    LineFixerFrame t(height, width);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) t.At(y, x) = At(x, y);
    }
    return t;
  }
};

// A frame of four levels 970, 990, 1010 and 1030, spread so that every level is in every run of 7
// pixels along a row or column and no 3 x 3 box holds more than one 1030 per row.
LineFixerFrame NoisyLineFixerFrame(int w, int h) {
  LineFixerFrame f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f.At(x, y) = static_cast<uint16_t>(970 + 20 * ((x + 2 * y) % 4));
  }
  return f;
}

SETTINGS_LINE_FIXER Defaults() {
  SETTINGS_LINE_FIXER s;
  InitLineFixerSettings(&s);
  return s;
}

std::vector<uint16_t> Fix(const SETTINGS_LINE_FIXER& s, const LineFixerFrame& f, uint32_t seed = 7, int blocks = 0) {
  std::vector<uint16_t> work = f.pixels;
  std::vector<uint16_t> out(work.size(), 0xABCD);
  LineFixerOptions options;
  options.seed = seed;
  options.blocks = blocks;
  RunLineFixer(s, work.data(), out.data(), f.width, f.height, options);
  EXPECT_EQ(work, out) << "the work image and the output end alike";
  return out;
}

TEST(LineFixer, DefectiveStretchesAreMarkedByTheirLengthAgainstTheWindow) {
  struct Case {
    int length;
    int before;  // pixels above the stretch that are replaced
    int head;    // of the stretch, from its first pixel
    int tail;    // of the stretch, up to its last pixel
    int after;   // below the stretch
  };
  const Case cases[] = {{100, 50, 100, 100, 50}, {60, 10, 11, 11, 10}, {50, 0, 1, 1, 0}, {49, 0, 0, 0, 0}};
  constexpr int kColumn = 20, kStart = 100;
  for (const Case& c : cases) {
    LineFixerFrame f(801, 300);
    // The column is 950 (no defect) outside the stretch, so a replaced pixel there shows as 1000.
    for (int y = 0; y < f.height; ++y) f.At(kColumn, y) = 950;
    for (int y = kStart; y < kStart + c.length; ++y) f.At(kColumn, y) = 500;
    const auto expected = [&](int y) {
      const int end = kStart + c.length;
      return (y >= kStart - c.before && y < kStart) || (y >= kStart && y < kStart + c.head) ||
             (y >= end - c.tail && y < end) || (y >= end && y < end + c.after);
    };
    for (const bool rows : {false, true}) {
      SETTINGS_LINE_FIXER s = Defaults();
      s.horizontal = rows;
      s.vertical = !rows;
      const LineFixerFrame input = rows ? f.Transposed() : f;
      LineFixerFrame output = input;
      output.pixels = Fix(s, input);
      const LineFixerFrame result = rows ? output.Transposed() : output;
      int changed = 0;
      for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
          const bool replaced = x == kColumn && expected(y);
          EXPECT_EQ(result.At(x, y), replaced ? 1000 : f.At(x, y))
              << "length " << c.length << (rows ? " along a row" : " along a column") << " at " << x << "," << y;
          changed += result.At(x, y) != f.At(x, y);
        }
      }
      EXPECT_EQ(changed, c.before + c.after + std::min(c.length, c.head + c.tail)) << "length " << c.length;
    }
  }
}

TEST(LineFixer, PixelsWithinSevenOfTheEdgeAreNeverDefects) {
  struct Case {
    int column;
    bool replaced;
  };
  const LineFixerFrame plain(801, 200);
  const Case cases[] = {{6, false}, {7, true}, {793, true}, {794, false}};
  for (const Case& c : cases) {
    LineFixerFrame f = plain;
    for (int y = 0; y < f.height; ++y) f.At(c.column, y) = 500;
    const std::vector<uint16_t> out = Fix(Defaults(), f);
    // Rows 7..192 of the column are defects: the middle of the column tells.
    EXPECT_EQ(out[static_cast<size_t>(100) * f.width + c.column], c.replaced ? 1000 : 500) << "column " << c.column;
  }
}

TEST(LineFixer, AStarOnADefectiveColumnIsKept) {
  LineFixerFrame f = NoisyLineFixerFrame(200, 300);
  constexpr int kColumn = 20;
  for (int y = 20; y < 280; ++y) f.At(kColumn, y) = 2000;
  for (int y = 146; y <= 154; ++y) {
    for (int x = kColumn - 4; x <= kColumn + 4; ++x) f.At(x, y) = 3000;
  }
  const LineFixerFrame input = f;
  LineFixerFrame out = f;
  out.pixels = Fix(Defaults(), input);
  for (int y = 147; y <= 153; ++y) EXPECT_EQ(out.At(kColumn, y), 3000) << "star row " << y;
  for (const int y : {30, 100, 200, 270}) EXPECT_LT(out.At(kColumn, y), 1500) << "column row " << y;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (x != kColumn) {
        EXPECT_EQ(out.At(x, y), input.At(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(LineFixer, NothingToDoLeavesTheFrameAlone) {
  LineFixerFrame f(200, 200);
  for (int y = 20; y < 180; ++y) f.At(20, y) = 500;
  struct Case {
    const char* what;
    bool horizontal;
    bool vertical;
    int passes;
  };
  const Case cases[] = {
      {"no direction", false, false, 1}, {"no passes", true, true, 0}, {"negative passes", false, true, -3}};
  for (const Case& c : cases) {
    SETTINGS_LINE_FIXER s = Defaults();
    s.horizontal = c.horizontal;
    s.vertical = c.vertical;
    s.passes = c.passes;
    EXPECT_EQ(Fix(s, f), f.pixels) << c.what;
  }
  // Frames narrower than the compared pixels have no defect pixels at all.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 4}, std::pair{14, 300}}) {
    LineFixerFrame small(w, h);
    for (int y = 0; y < h; ++y) small.At(w / 2, y) = 500;
    SETTINGS_LINE_FIXER s = Defaults();
    s.horizontal = 1;
    EXPECT_EQ(Fix(s, small), small.pixels) << w << " x " << h;
  }
  // A window size below 1 finds no run in a frame without defects.
  const LineFixerFrame plain(200, 200);
  for (const int window : {0, -5}) {
    SETTINGS_LINE_FIXER s = Defaults();
    s.windowSize = window;
    EXPECT_EQ(Fix(s, plain), plain.pixels) << "window " << window;
  }
}

TEST(LineFixer, TheSameSeedGivesTheSameFillAndNoTwoBlocksRepeatOne) {
  // One bright column at the start of each of four blocks: the first fill each block draws.
  LineFixerFrame f = NoisyLineFixerFrame(200, 300);
  const int columns[] = {20, 29, 38, 47};
  for (const int x : columns) {
    for (int y = 30; y < 270; ++y) f.At(x, y) = 1500;
  }
  const std::vector<uint16_t> first = Fix(Defaults(), f, 1234, 4);
  EXPECT_EQ(Fix(Defaults(), f, 1234, 4), first);
  EXPECT_NE(Fix(Defaults(), f, 4321, 4), first);
  std::set<std::vector<uint16_t>> fills;
  for (const int x : columns) {
    std::vector<uint16_t> fill;
    for (int y = 30; y < 270; ++y) fill.push_back(first[static_cast<size_t>(y) * f.width + x]);
    EXPECT_LT(*std::max_element(fill.begin(), fill.end()), 1500) << "column " << x << " filled";
    fills.insert(fill);
  }
  EXPECT_EQ(fills.size(), 4u) << "every block draws its own fill";
}

TEST(LineFixer, DefectTestAgainstBothSides) {
  // A 15 x 15 frame at 1000 with its centre and some neighbours across columns set per case.
  struct Case {
    const char* what;
    int centre;
    int hotOffset;  // a neighbour to the left at this distance gets hotValue (0: none)
    int hotValue;
    bool firstOrder;
    bool compareMax;
    bool compareMin;
    bool expected;
  };
  const Case cases[] = {
      {"brighter by more than the offset", 1011, 0, 0, true, true, true, true},
      {"brighter by the offset only", 1010, 0, 0, true, true, true, false},
      {"darker by more than the offset", 989, 0, 0, true, true, true, true},
      {"darker by the offset only", 990, 0, 0, true, true, true, false},
      {"bright without the max comparison", 1100, 0, 0, true, false, true, false},
      {"dark without the min comparison", 900, 0, 0, true, true, false, false},
      {"a hot neighbour hides it at first order", 1100, 3, 5000, true, true, true, false},
      {"a hot neighbour does not at second order", 1100, 3, 5000, false, true, true, true},
      {"a cold neighbour hides a dark pixel at first order", 900, 5, 0, true, true, true, false},
      {"a cold neighbour does not at second order", 900, 5, 0, false, true, true, true},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> px(15 * 15, 1000);
    px[7 * 15 + 7] = static_cast<uint16_t>(c.centre);
    if (c.hotOffset) px[7 * 15 + 7 - c.hotOffset] = static_cast<uint16_t>(c.hotValue);
    SETTINGS_LINE_FIXER s = Defaults();
    s.firstOrder = c.firstOrder;
    s.compareMax = c.compareMax;
    s.compareMin = c.compareMin;
    EXPECT_EQ(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kColumns, 7, 7), c.expected) << c.what;
  }
  // Across rows only the pixels above and below count.
  std::vector<uint16_t> px(15 * 15, 1000);
  for (int x = 0; x < 15; ++x) px[7 * 15 + x] = 1100;
  SETTINGS_LINE_FIXER s = Defaults();
  EXPECT_TRUE(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kRows, 7, 7));
  EXPECT_FALSE(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kColumns, 7, 7));
  EXPECT_FALSE(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kRows, 6, 7)) << "border";
  // The largest offset typed into the window asks for more than any pixel can stand out.
  s.aduOffset = std::numeric_limits<int32_t>::max();
  px[7 * 15 + 7] = 65535;
  EXPECT_FALSE(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kRows, 7, 7));
  s.compareMax = 0;
  px[7 * 15 + 7] = 0;
  EXPECT_FALSE(IsLineDefectPixel(s, px.data(), 15, 15, LineDirection::kRows, 7, 7));
}

}  // namespace
