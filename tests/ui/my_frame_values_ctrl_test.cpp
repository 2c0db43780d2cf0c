// The frame-values strip: the neighbourhood copy, the overlapping cell layout with its wider last
// column, the numbers printed whole, and the light and dark appearance, on drawn surfaces.
#include "ui/my_frame_values_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/appearance.h"
#include "surface_probe.h"
#include "ui/image_surface.h"

using uitest::FindInk;

namespace {

class FrameValuesTestView : public FrameValuesView {
 public:
  double BoundsWidth() const override { return width; }
  double BoundsHeight() const override { return height; }
  double width = 101, height = 200;
};

ImageSurface RenderFrameValues(CMyFrameValuesCtrl& ctrl, const FrameValuesTestView& view) {
  ImageSurface s(static_cast<int>(view.width), static_cast<int>(view.height));
  s.Draw([&] { ctrl.Draw(); });
  return s;
}

// Restores the light appearance after a test.
struct ScopedDarkAppearance {
  explicit ScopedDarkAppearance(bool dark) { SetDarkAppearanceCheck([dark] { return dark; }); }
  ~ScopedDarkAppearance() { SetDarkAppearanceCheck(nullptr); }
};

}  // namespace

TEST(FrameValues, FillCentresTheGridAndShowsZeroOutsideTheImage) {
  std::vector<uint16_t> pixels(100 * 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) pixels[y * 100 + x] = static_cast<uint16_t>(1000 + y * 100 + x);
  }
  CMyFrameValuesCtrl ctrl;
  ctrl.Fill(pixels.data(), 100, 100, 0, 0);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const int expected = (i < 2 || j < 2) ? 0 : 1000 + (j - 2) * 100 + (i - 2);
      EXPECT_EQ(ctrl.Value(i, j), expected) << i << "," << j;
    }
  }
  ctrl.Fill(pixels.data(), 100, 100, 99, 50);
  EXPECT_EQ(ctrl.Value(2, 2), 1000 + 50 * 100 + 99);
  EXPECT_EQ(ctrl.Value(1, 0), 1000 + 48 * 100 + 98);
  EXPECT_EQ(ctrl.Value(3, 2), 0) << "x = 100 lies outside";
}

TEST(FrameValues, CellsOverlapByOnePixelAndTheLastColumnTakesTheRest) {
  CMyFrameValuesCtrl ctrl;
  FrameValuesTestView view;  // 101 wide
  ctrl.SetView(&view);
  const ImageSurface s = RenderFrameValues(ctrl, view);
  EXPECT_DOUBLE_EQ(ctrl.CellWidth(), 20.2);
  EXPECT_NEAR(ctrl.LastColumnExtra(), 4.0, 1e-9);
  EXPECT_NEAR(ctrl.CellWidth() + ctrl.LastColumnExtra(), 24.2, 1e-9);
  EXPECT_EQ(ctrl.CellHeight(), 40);
  EXPECT_NEAR(ctrl.LastRowExtra(), 4.0, 1e-9);

  // A row between the numbers and the frames (y = 2): the frames of width 1 centred at 19.2,
  // 38.4, 57.6 and 76.8 shade the two pixels they straddle by their share, nothing else in between.
  const int y = 2;
  struct Line {
    double x;
  } lines[] = {{19.2}, {38.4}, {57.6}, {76.8}};
  for (const Line& line : lines) {
    const int left = static_cast<int>(line.x - 0.5), right = left + 1;
    const double leftShare = (left + 1) - (line.x - 0.5);
    EXPECT_NEAR(255 - s.PixelAt(left, y).red, 255 * leftShare, 6) << line.x;
    EXPECT_NEAR(255 - s.PixelAt(right, y).red, 255 * (1 - leftShare), 6) << line.x;
  }
  for (int x = 2; x < 17; ++x) EXPECT_EQ(s.PixelAt(x, y).red, 255) << x;
  // The last cell runs from 76.8 to 101: its right frame lies on the view's edge.
  for (int x = 79; x < 100; ++x) EXPECT_EQ(s.PixelAt(x, y).red, 255) << x;
}

TEST(FrameValues, LargeValuesPrintWholeAndDarkAppearanceSwapsTheColours) {
  const std::vector<uint16_t> pixels(25, 65535);
  CMyFrameValuesCtrl ctrl;
  FrameValuesTestView view;
  view.width = 300;
  view.height = 100;
  ctrl.SetView(&view);
  ctrl.Fill(pixels.data(), 5, 5, 2, 2);
  EXPECT_EQ(ctrl.Value(4, 4), 65535);

  // A five-digit number takes more ink than a one-digit one in the same cell (cell 0 of row 0 is 60
  // wide): "65535" against "0".
  const ImageSurface light = RenderFrameValues(ctrl, view);
  const uitest::InkBox wide = FindInk(light, 2, 2, 58, 18);
  CMyFrameValuesCtrl zero;
  zero.SetView(&view);
  const uitest::InkBox narrow = FindInk(RenderFrameValues(zero, view), 2, 2, 58, 18);
  ASSERT_FALSE(wide.Empty());
  ASSERT_FALSE(narrow.Empty());
  EXPECT_GT(wide.right - wide.left, 3 * (narrow.right - narrow.left));
  EXPECT_TRUE(uitest::IsWhite(light.PixelAt(5, 10)));

  ScopedDarkAppearance dark(true);
  const ImageSurface night = RenderFrameValues(ctrl, view);
  const SurfacePixel bg = night.PixelAt(5, 10);
  EXPECT_EQ(bg.red + bg.green + bg.blue, 0) << "black cells";
  // The text is white: some pixel in the first cell is bright.
  int brightest = 0;
  for (int y = 2; y < 18; ++y) {
    for (int x = 2; x < 58; ++x) brightest = std::max(brightest, int(night.PixelAt(x, y).red));
  }
  EXPECT_GT(brightest, 200);
  // The frames are white too: the line at 59.0 shades pixels 58 and 59 half each.
  EXPECT_NEAR(night.PixelAt(58, 10).red, 128, 4);
}
