// Window frames placed inside a screen's usable area, below the navigation bar's strip.
#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 1600 x 1000 screen whose top carries the bar (27 px a row), and a second screen to its right.
constexpr ScreenRect kMain{0, 0, 1600, 1000};
constexpr ScreenRect kSecond{1600, -24, 1280, 1024};
constexpr int kRow = 27;
// A title bar of 24 px and a 1-px border elsewhere.
constexpr FrameMargins kMargins{1, 24, 1, 1};

TEST(WindowPlacement, FramesMoveInsideTheUsableAreaWithTheTitleBarBelowTheStrip) {
  struct Case {
    const char* what;
    ScreenRect content;
    int barRows;
    ScreenRect expected;
  };
  const Case cases[] = {
      // The viewer's 104 + 920 px: the frame's bottom at 1025 moves up to the screen's bottom.
      {"off the bottom", {100, 104, 800, 920}, 1, {100, 79, 800, 920}},
      {"title bar under the 1-row strip", {50, 10, 600, 400}, 1, {50, 27 + 24, 600, 400}},
      {"title bar under the 3-row strip", {50, 40, 600, 400}, 3, {50, 81 + 24, 600, 400}},
      {"just below the 1-row strip stays", {50, 51, 600, 400}, 1, {50, 51, 600, 400}},
      {"under the 3-row strip though clear of one row", {50, 51, 600, 400}, 3, {50, 105, 600, 400}},
      {"larger than the screen", {-10, 0, 2000, 1200}, 1, {1, 51, 1598, 1000 - 51 - 1}},
      {"larger than the screen, bar of 3 rows", {0, 0, 800, 1200}, 3, {1, 105, 800, 1000 - 105 - 1}},
      {"off the right edge, mostly on the first screen", {1350, 300, 400, 300}, 1, {1199, 300, 400, 300}},
      {"off the left edge", {-300, 300, 400, 300}, 1, {1, 300, 400, 300}},
      {"above the second screen: no strip there", {1700, -30, 500, 300}, 1, {1700, 0, 500, 300}},
      {"off the second screen's bottom", {2000, 900, 500, 300}, 3, {2000, 1000 - 300 - 1, 500, 300}},
      {"on no screen: the first screen", {5000, 5000, 400, 300}, 1, {1199, 1000 - 300 - 1, 400, 300}},
      {"inside: unchanged", {200, 300, 640, 480}, 3, {200, 300, 640, 480}},
  };
  for (const Case& c : cases) {
    const std::vector<ScreenPlace> screens{{kMain, kMain.y + c.barRows * kRow}, {kSecond, kSecond.y}};
    EXPECT_EQ(PlaceWindowFrame(c.content, kMargins, screens), c.expected) << c.what;
  }
}

TEST(WindowPlacement, AnAvailableAreaBelowTheStripAlreadyIsNotReducedTwice) {
  // Where the window manager honours the bar's strut, the available area starts below the bar.
  const std::vector<ScreenPlace> screens{{{0, 27, 1600, 973}, 27}};
  EXPECT_EQ(UsableArea(screens[0]), (ScreenRect{0, 27, 1600, 973}));
  EXPECT_EQ(PlaceWindowFrame({10, 0, 300, 200}, kMargins, screens), (ScreenRect{10, 51, 300, 200}));
  // A strip reported above the area or below its bottom stays inside the area.
  EXPECT_EQ(UsableArea({{0, 27, 1600, 973}, 0}), (ScreenRect{0, 27, 1600, 973}));
  EXPECT_EQ(UsableArea({{0, 0, 1600, 1000}, 2000}), (ScreenRect{0, 1000, 1600, 0}));
}

TEST(WindowPlacement, WithoutScreensOrRoomTheFrameIsKept) {
  const ScreenRect content{5000, 5000, 400, 300};
  EXPECT_EQ(PlaceWindowFrame(content, kMargins, {}), content);
  const std::vector<ScreenPlace> full{{kMain, 1000}};
  EXPECT_EQ(PlaceWindowFrame(content, kMargins, full), content);
}

}  // namespace
