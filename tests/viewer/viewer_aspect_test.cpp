// The viewer window's aspect rule on frame sizes.
#include "viewer/viewer_aspect.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerAspect, WidthFollowsThePictureHeightAndSmallPicturesGrowTo100) {
  struct Case {
    int width, height, extraWidth, extraHeight, wantWidth, wantHeight;
  } cases[] = {
      // Title 28 and menu bar 22 above a picture of 80: width 100, picture grown to 100.
      {300, 130, 0, 50, 100, 150},
      {600, 450, 0, 50, 400, 450},      // wide: width follows the height
      {400, 450, 0, 50, 400, 450},      // square already: unchanged
      {200, 650, 0, 50, 600, 650},      // narrow: widened
      {700, 450, 20, 60, 410, 450},     // with a slider beside the picture
      {90, 110, 0, 50, 100, 150},       // picture 60 high
  };
  for (const Case& c : cases) {
    const VIEWER_FRAME_SIZE size = EnforceViewerAspect(c.width, c.height, c.extraWidth, c.extraHeight);
    EXPECT_EQ(size.width, c.wantWidth) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.wantHeight) << c.width << "x" << c.height;
  }
}

}  // namespace
