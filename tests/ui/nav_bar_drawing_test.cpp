// The navigation bar's measuring, wrapping and box colours, read from the drawn surface.
#include "ui/nav_bar_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "surface_probe.h"
#include "ui/cdc_text.h"

namespace {

// The expected sizes in these tests hold only while the bar measures its titles with this same
// face and size. The height is measured too but dropped.
double TitleWidth(const std::string& title) {
  double w = 0, h = 0;
  MeasureText(title, DCFontFace{"Verdana", 14.0}, &w, &h);
  return w;
}

TEST(NavBarDrawing, NoWindowGivesOneLineOfHundredAndOnlyBackground) {
  const NavBarMeasure measure = MeasureNavBar({}, 800);
  EXPECT_DOUBLE_EQ(measure.lineHeight, 100);
  EXPECT_EQ(measure.numLines, 1);
  // Starting from white makes the dark samples below proof that the background was painted,
  // although there are no boxes.
  ImageSurface surface = uitest::WhiteSurface(200, 100);
  surface.Draw([] { EXPECT_TRUE(DrawNavBar({}, 200, 100).empty()); });
  for (int y = 2; y < 98; y += 7) {
    for (int x = 2; x < 198; x += 7) ASSERT_TRUE(uitest::Near(surface.PixelAt(x, y), 41, 57, 85)) << x << "," << y;
  }
}

TEST(NavBarDrawing, LineCountFollowsTheSumOfTitleWidths) {
  const std::vector<NavBarEntry> three = {{"Image Manager"}, {"Status"}, {"Viewer"}};
  double total = 0;
  // Each box is its title's width plus 10.
  for (const NavBarEntry& e : three) total += TitleWidth(e.title) + 10;
  const struct {
    // The expected counts fit the whole part of total / width, plus one. For a total of 200, a
    // width of 200 gives 2, 201 gives 1 and 100 gives 3. Zero width has no quotient and gives one
    // line.
    double width;
    int lines;
  } cases[] = {{total, 2}, {total + 1, 1}, {total / 2, 3}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(MeasureNavBar(three, c.width).numLines, c.lines) << c.width;
}

TEST(NavBarDrawing, BoxesWrapAndAnOverWideFirstTitleKeepsItsLine) {
  const std::vector<NavBarEntry> entries = {{"A rather long window title"}, {"Status"}, {"Viewer"}};
  const double first = TitleWidth(entries[0].title);
  // The line height is taken at width 1 and used for other widths below, so the test relies on it
  // not depending on the width.
  const double lineHeight = MeasureNavBar(entries, 1).lineHeight;
  // Narrower than the first title: it still takes the first line, the others wrap one per line.
  const double width = first / 2;
  ImageSurface surface = uitest::WhiteSurface(static_cast<int>(width), static_cast<int>(3 * lineHeight) + 4);
  std::vector<MenuRect> boxes;
  surface.Draw([&] { boxes = DrawNavBar(entries, width, 3 * lineHeight + 4); });
  ASSERT_EQ(boxes.size(), 3u);
  // The first box keeps its full width and so reaches past the right edge of the surface.
  EXPECT_EQ(boxes[0], (MenuRect{0, 0, first + 10, lineHeight}));
  EXPECT_DOUBLE_EQ(boxes[1].y, lineHeight);
  EXPECT_DOUBLE_EQ(boxes[1].x, 0);
  EXPECT_DOUBLE_EQ(boxes[2].y, 2 * lineHeight);

  // Wide enough for all: boxes touch on one line.
  std::vector<MenuRect> oneLine;
  ImageSurface wide = uitest::WhiteSurface(1000, 40);
  wide.Draw([&] { oneLine = DrawNavBar(entries, 1000, 40); });
  EXPECT_DOUBLE_EQ(oneLine[1].x, oneLine[0].x + oneLine[0].width);
  EXPECT_DOUBLE_EQ(oneLine[2].x, oneLine[1].x + oneLine[1].width);
  EXPECT_DOUBLE_EQ(oneLine[2].y, 0);
}

TEST(NavBarDrawing, BoxColoursKeyHighlightedAndNormal) {
  // The flags after the title are the key window and the highlighted state. The first entry sets
  // both, to show which colour wins.
  const std::vector<NavBarEntry> entries = {
      {"Key", true, true}, {"Lit", false, true}, {"Plain", false, false}};
  std::vector<MenuRect> boxes;
  ImageSurface surface = uitest::WhiteSurface(600, 40);
  surface.Draw([&] { boxes = DrawNavBar(entries, 600, 40); });
  // Two pixels in from the corner is inside the box but still clear of the title's letters.
  const auto inside = [&](int i) { return surface.PixelAt(static_cast<int>(boxes[i].x) + 2, static_cast<int>(boxes[i].y) + 2); };
  EXPECT_TRUE(uitest::Near(inside(0), 255, 242, 157)) << "the key window stays pale yellow while highlighted";
  EXPECT_TRUE(uitest::Near(inside(1), 91, 113, 153));
  EXPECT_TRUE(uitest::Near(inside(2), 54, 78, 111));
  // The key window's title is black, the others' white.
  const auto darkest = [&](int i) {
    int least = 255 * 3;
    // Rows are counted from the top of the surface, not from the box, so this works only for boxes
    // on the first line. The margin of 5 keeps the box edges out of the search.
    for (int y = 5; y < static_cast<int>(boxes[i].height) - 5; ++y) {
      for (int x = static_cast<int>(boxes[i].x) + 5; x < static_cast<int>(boxes[i].x + boxes[i].width) - 5; ++x) {
        const SurfacePixel p = surface.PixelAt(x, y);
        least = std::min(least, p.red + p.green + p.blue);
      }
    }
    return least;
  };
  EXPECT_LT(darkest(0), 150);
  // The plain box itself sums to 54 + 78 + 111 = 243 and white letters can only lighten it, so
  // nothing may fall below 243 less a tolerance of 10.
  EXPECT_GT(darkest(2), 54 + 78 + 111 - 10);
}

}  // namespace
