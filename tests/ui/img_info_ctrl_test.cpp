// The image-list information tiles drawn on a Cairo surface.
#include "ui/img_info_ctrl.h"

#include <gtest/gtest.h>

#include "core/appearance.h"
#include "surface_probe.h"

using uitest::FindInk;
using uitest::Near;

namespace {

class FixedTileView : public ImgInfoView {
 public:
  FixedTileView(int w, int h) : w_(w), h_(h) {}
  int TileWidth() const override { return w_; }
  int TileHeight() const override { return h_; }
  void SetNeedsDisplay() override { ++redraws; }
  int redraws = 0;

 private:
  int w_, h_;
};

// The surface filled grey first, so that both the frame colours and the fill show.
ImageSurface DrawTile(CImgInfoCtrl& tile, int w, int h) {
  ImageSurface s(w, h);
  s.Clear(0.5, 0.5, 0.5, 1);
  s.Draw([&] { tile.Draw(); });
  return s;
}

// Pixels of colour (r, g, b) inside the frame, one pixel in from every side.
int CountInside(const ImageSurface& s, int r, int g, int b) {
  int n = 0;
  for (int y = 2; y < s.Height() - 2; ++y) {
    for (int x = 2; x < s.Width() - 2; ++x) n += Near(s.PixelAt(x, y), r, g, b, 40) ? 1 : 0;
  }
  return n;
}

class ImgInfoCtrlTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDarkAppearanceCheck(nullptr); }
};

TEST_F(ImgInfoCtrlTest, NewTileShowsEmptyTextCentredInAFrame) {
  CImgInfoCtrl tile;
  EXPECT_EQ(tile.GetText(), "<EMPTY>");
  FixedTileView view(160, 24);
  tile.SetView(&view);
  const ImageSurface s = DrawTile(tile, 160, 24);
  // Fill white over the whole tile, then the black 1-pixel frame straddling the edge: half of it
  // lies on the fill.
  EXPECT_TRUE(Near(s.PixelAt(80, 0), 128, 128, 128, 8)) << int(s.PixelAt(80, 0).red);
  EXPECT_TRUE(Near(s.PixelAt(0, 12), 128, 128, 128, 8)) << int(s.PixelAt(0, 12).red);
  EXPECT_TRUE(Near(s.PixelAt(3, 3), 255, 255, 255, 0));
  EXPECT_TRUE(Near(s.PixelAt(156, 20), 255, 255, 255, 0));
  // Dark text inside, horizontally about centred.
  const uitest::InkBox ink = FindInk(s, 2, 2, 158, 22);
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 80, 4);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 12, 4);
  EXPECT_GT(CountInside(s, 0, 0, 0), 20);

  // A longer text draws wider ink; the text is cut at 511 bytes.
  tile.SetText("Image Count: 12 and more");
  const uitest::InkBox wider = FindInk(DrawTile(tile, 160, 24), 2, 2, 158, 22);
  EXPECT_GT(wider.right - wider.left, ink.right - ink.left);
  tile.SetText(std::string(600, 'x'));
  EXPECT_EQ(tile.GetText().size(), 511u);
}

TEST_F(ImgInfoCtrlTest, DarkAppearanceSwapsTheColoursWithoutNewText) {
  CImgInfoCtrl tile;
  FixedTileView view(160, 24);
  tile.SetView(&view);
  tile.SetText("Plate Solved: Yes");
  const ImageSurface light = DrawTile(tile, 160, 24);
  SetDarkAppearanceCheck([] { return true; });
  const ImageSurface dark = DrawTile(tile, 160, 24);
  EXPECT_TRUE(Near(dark.PixelAt(80, 0), 128, 128, 128, 8)) << int(dark.PixelAt(80, 0).red);
  EXPECT_TRUE(Near(dark.PixelAt(3, 3), 0, 0, 0, 0));
  EXPECT_TRUE(Near(dark.PixelAt(156, 20), 0, 0, 0, 0));
  // Text pixels: as many white ones on black as black ones on white before.
  const int lightText = CountInside(light, 0, 0, 0);
  const int darkText = CountInside(dark, 255, 255, 255);
  EXPECT_GT(darkText, 20);
  EXPECT_NEAR(darkText, lightText, lightText / 4);
}

TEST_F(ImgInfoCtrlTest, ZeroSizeOrViewlessTileDrawsNothingVisibleAndResourcesComeBack) {
  CImgInfoCtrl tile;
  FixedTileView zero(0, 0);
  tile.SetView(&zero);
  ImageSurface s(20, 20);
  s.Clear(0.5, 0.5, 0.5, 1);
  s.Draw([&] { tile.Draw(); });
  EXPECT_EQ(tile.LastWidth(), 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(Near(s.PixelAt(x, y), 128, 128, 128, 1)) << x << "," << y;
  }
  EXPECT_TRUE(tile.HasResources());

  CImgInfoCtrl viewless;
  viewless.Draw();  // no view and no drawing context: nothing happens
  EXPECT_EQ(viewless.LastHeight(), 0);

  // Reset releases and re-creates; Invalidate asks the view to redraw.
  tile.ResetResources();
  EXPECT_TRUE(tile.HasResources());
  tile.Invalidate();
  EXPECT_EQ(zero.redraws, 1);
}

}  // namespace
