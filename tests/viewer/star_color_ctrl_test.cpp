// The star colour table's look-up and the colour scale's drawing: the Sun's and the star's
// triangles at their B-V, a label kept inside the view, and the background by appearance.
#include "viewer/star_color_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/appearance.h"
#include "ui/cdc.h"
#include "ui/image_surface.h"
#include "viewer/star_color_table.h"

namespace {

TEST(StarColorTableTest, NearestEntryFirstOnATie) {
  std::vector<STAR_COLOR_ENTRY> table;
  BuildStarColorTable(table);
  ASSERT_EQ(table.size(), 49u);
  EXPECT_DOUBLE_EQ(table.front().bv, -0.4);
  EXPECT_DOUBLE_EQ(table.back().bv, 2.0);
  struct Case {
    double bv;
    uint32_t color;
  };
  const Case cases[] = {{0.63, 0xFFF1E5}, {0.625, 0xFFF3EA}, {5.0, 0xFF5200}, {-3.0, 0x9BB2FF}, {1.0, 0xFFE5C6}};
  for (const Case& c : cases) EXPECT_EQ(LookupStarColor(table, c.bv), c.color) << c.bv;
  EXPECT_EQ(LookupStarColor({}, 0.5), 0u);
}

class StarColorCtrlTest : public ::testing::Test {
 protected:
  static constexpr int kW = 300, kH = 90;
  void TearDown() override { SetDarkAppearanceCheck(nullptr); }
  ImageSurface Render(CStarColorCtrl& ctrl) {
    ImageSurface surface(kW, kH);
    surface.Draw([&] {
      CDC dc;
      tagHDC hdc;
      dc.GetAttributes(hdc);
      const double rect[4] = {0, 0, kW, kH};
      ctrl.Draw(hdc, rect);
    });
    return surface;
  }
  static uint32_t Rgb(const ImageSurface& s, int x, int y) {
    const SurfacePixel p = s.PixelAt(x, y);
    return (static_cast<uint32_t>(p.red) << 16) | (static_cast<uint32_t>(p.green) << 8) | p.blue;
  }
};

TEST_F(StarColorCtrlTest, TrianglesTakeTheColourOfTheirBV) {
  CStarColorCtrl ctrl;
  ctrl.SetStar(true, 3.0);
  const ImageSurface s = Render(ctrl);
  const int c = kH / 2;
  EXPECT_DOUBLE_EQ(ctrl.BVToX(3.0), kW) << "beyond the scale: at its right end";
  // The Sun's triangle below the bar, filled with the colour of B-V 0.656.
  const int sunX = static_cast<int>(ctrl.BVToX(kSunBV));
  EXPECT_EQ(Rgb(s, sunX, c + 14), LookupStarColor(ctrl.GetTable(), kSunBV));
  EXPECT_EQ(LookupStarColor(ctrl.GetTable(), kSunBV), 0xFFF1E5u);
  // The star's, above the bar, cut by the right edge.
  EXPECT_EQ(Rgb(s, kW - 3, c - 16), 0xFF5200u);
  // Its label is moved inside the view: it ends at the right edge, not centred on it.
  EXPECT_LT(ctrl.GetStarLabelLeft(), kW - 20);
  EXPECT_GT(ctrl.GetStarLabelLeft(), kW / 2);
  EXPECT_EQ(Rgb(s, kW - 1, kH - 1), 0xFFFFFFu) << "light appearance: white";
}

TEST_F(StarColorCtrlTest, WithoutAStarOnlyTheSunIsMarked) {
  CStarColorCtrl ctrl;
  ctrl.SetStar(false, 0);
  SetDarkAppearanceCheck([] { return true; });
  const ImageSurface s = Render(ctrl);
  const int c = kH / 2;
  EXPECT_EQ(Rgb(s, static_cast<int>(ctrl.BVToX(0)), c - 14), 0x000000u) << "no triangle above the bar";
  EXPECT_EQ(Rgb(s, static_cast<int>(ctrl.BVToX(kSunBV)), c + 14), 0xFFF1E5u);
  EXPECT_EQ(Rgb(s, kW - 1, kH - 1), 0x000000u) << "dark appearance: black";
  // The bar is the same in both appearances: B-V 2.0's colour at its right end.
  EXPECT_EQ(Rgb(s, kW - 3, c), 0xFF5200u);
}

}  // namespace
