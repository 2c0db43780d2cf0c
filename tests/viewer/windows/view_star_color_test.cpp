// The star colour panel: the scale drawn into the view's bounds, following the appearance at each
// draw, and nothing drawn after cleanup.
#include "viewer/windows/view_star_color.h"

#include <gtest/gtest.h>

#include "core/appearance.h"
#include "support/offscreen_qt_test.h"

namespace {

class ViewStarColorTest : public testsupport::OffscreenQtTest {
 protected:
  void TearDown() override {
    SetDarkAppearanceCheck(nullptr);
    OffscreenQtTest::TearDown();
  }
};

TEST_F(ViewStarColorTest, BackgroundFollowsTheAppearanceAtEachDraw) {
  ViewStarColor view;
  view.resize(240, 80);
  ASSERT_NE(view.getStarColorCtrl(), nullptr);
  view.getStarColorCtrl()->SetStar(true, 0.3);
  const ImageSurface* light = view.renderNow();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->PixelAt(239, 79), (SurfacePixel{255, 255, 255, 255}));
  // The bar across the middle in the table's colours: B-V 2.0's at the right end.
  EXPECT_EQ(light->PixelAt(237, 40), (SurfacePixel{0xFF, 0x52, 0x00, 255}));
  SetDarkAppearanceCheck([] { return true; });
  const ImageSurface* dark = view.renderNow();
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->PixelAt(239, 79), (SurfacePixel{0, 0, 0, 255}));
  EXPECT_EQ(dark->PixelAt(237, 40), (SurfacePixel{0xFF, 0x52, 0x00, 255}));
  view.doCleanup();
  EXPECT_EQ(view.getStarColorCtrl(), nullptr);
  EXPECT_NE(view.renderNow(), nullptr) << "an empty pass, no crash";
}

}  // namespace
