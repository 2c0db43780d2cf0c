// The image navigator's zoom titles and slider positions.
#include "viewer/img_navigator_zoom.h"

#include <gtest/gtest.h>

namespace {

// Zoom counts in 32nds, so 32 is 1x. Only powers of two from 1 to 1024 get a title, while the
// position is the base-2 logarithm rounded down: 48 gives 5, and zero or negative zooms give 0.
TEST(ImgNavigatorZoom, TitlesForEveryPowerOfTwoAndQuestionMarkOtherwise) {
  struct Case {
    int zoom;
    const char* text;
    int position;
  } cases[] = {{1, "0.03125x", 0}, {2, "0.0625x", 1}, {4, "0.125x", 2}, {8, "0.25x", 3},  {16, "0.5x", 4},
               {32, "1x", 5},      {64, "2x", 6},     {128, "4x", 7},   {256, "8x", 8},   {512, "16x", 9},
               {1024, "32x", 10},  {0, "?x", 0},      {-4, "?x", 0},    {48, "?x", 5},    {2048, "?x", 11},
               {3, "?x", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(NavigatorZoomText(c.zoom), c.text) << c.zoom;
    EXPECT_EQ(NavigatorZoomPosition(c.zoom), c.position) << c.zoom;
  }
}

}  // namespace
