// The renderer driven by the viewer: pins of the main bitmap, orientation, the motion-layer rule
// and the magnifier scale.
#include "viewer/img_viewer_ctrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processing/color_calibration_dlg.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// Renders small synthetic images, black except for one or two bright pixels, and looks up where
// these land as white in the bitmap. Settings go in through the dialog, RenderMain or
// RenderMagnifier fills a buffer owned by the control, and the test scans that buffer. Where the
// display is turned or flipped, the expected place comes from the dialog's own ImageToDisplay, so
// drawing and coordinate conversion are held together.
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// Returns (column, row) pairs in scan order, top row first and left to right within a row; callers
// rely on that order.
std::vector<std::pair<int, int>> WhitePixels(const uint32_t* buffer, int width, int height) {
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      if (buffer[static_cast<size_t>(i) * width + j] == kWhitePixel) found.emplace_back(j, i);
    }
  }
  return found;
}

TEST_F(ViewerTest, MainBitmapPinsAtZoom32) {
  std::vector<uint16_t> pixels(1000 * 1000, 0);
  // The 768 pixel bitmap shows the middle of the image, so (1000 - 768) / 2 = 116 columns are cut
  // off on each side. The two bright pixels sit in the first and last visible columns, where a
  // shift by one would lose one of them.
  pixels[500 * 1000 + 116] = 5000;
  pixels[200 * 1000 + 883] = 5000;
  AddImage(1000, 1000, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.GetViewCtrl()->RenderMain(false);
  const auto found = WhitePixels(dlg.GetViewCtrl()->GetMainBuffer(), 768, 768);
  // Column 0 shows image column 116, column 767 image column 883; row i shows image row i + 116.
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{767, 84}, {0, 384}}));
}

TEST_F(ViewerTest, RotatedDisplayShowsTheImagePointAtItsDisplayPosition) {
  std::vector<uint16_t> pixels(200 * 100, 0);
  pixels[20 * 200 + 150] = 5000;
  AddImage(200, 100, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  SETTINGS_TRANSFORM_DISPLAY t{};
  t.rotate = 1;
  t.rotationMode = kRotateCustom;
  t.customAngle = 90;
  dlg.SetDisplayTransform(t);
  double x = 150, y = 20;
  // Changes x and y in place from image to display coordinates.
  dlg.ImageToDisplay(x, y);
  dlg.GetViewCtrl()->RenderMain(false);
  // The display point (130, 100) lies at bitmap (130 + 284, 100 + 334).
  const auto found = WhitePixels(dlg.GetViewCtrl()->GetMainBuffer(), 768, 768);
  ASSERT_EQ(found.size(), 1u);
  // The 200 x 100 image is centred in the bitmap: (768 - 200) / 2 = 284 and (768 - 100) / 2 = 334.
  EXPECT_EQ(found[0].first, static_cast<int>(x) + 284);
  EXPECT_EQ(found[0].second, static_cast<int>(y) + 334);
}

TEST_F(ViewerTest, FlippedDisplayShowsTheImagePointAtItsDisplayPosition) {
  // Markers and clicks use ImageToDisplay / DisplayToPixel; the renderer must draw the pixel there.
  std::vector<uint16_t> pixels(200 * 100, 0);
  pixels[20 * 200 + 150] = 5000;
  AddImage(200, 100, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  for (int rotate = 0; rotate < 2; ++rotate) {
    // Bit 1 flips horizontally and bit 2 vertically, so 1 to 3 cover each flip alone and both
    // together, first without and then with the quarter turn.
    for (int flips = 1; flips < 4; ++flips) {
      SETTINGS_TRANSFORM_DISPLAY t{};
      t.flipHorizontal = (flips & 1) != 0;
      t.flipVertical = (flips & 2) != 0;
      t.rotate = static_cast<uint8_t>(rotate);
      t.rotationMode = kRotateCustom;
      t.customAngle = 90;
      dlg.SetDisplayTransform(t);
      // Declared inside the loop because ImageToDisplay overwrites them.
      double x = 150, y = 20;
      dlg.ImageToDisplay(x, y);
      if (rotate == 0) {
        // Pixel k shows at 199 - k across, 99 - k down.
        EXPECT_DOUBLE_EQ(x, (flips & 1) ? 49 : 150);
        EXPECT_DOUBLE_EQ(y, (flips & 2) ? 79 : 20);
      }
      dlg.GetViewCtrl()->RenderMain(false);
      const auto found = WhitePixels(dlg.GetViewCtrl()->GetMainBuffer(), 768, 768);
      ASSERT_EQ(found.size(), 1u) << flips << " " << rotate;
      EXPECT_EQ(found[0].first, static_cast<int>(std::lround(x)) + 284) << flips << " " << rotate;
      EXPECT_EQ(found[0].second, static_cast<int>(std::lround(y)) + 334) << flips << " " << rotate;
      int ix = 0, iy = 0;
      // The way back: a click on the drawn pixel has to lead to image pixel (150, 20) again, which
      // is checked for the unturned display.
      dlg.DisplayToPixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), &ix, &iy);
      if (rotate == 0) {
        EXPECT_EQ(ix, 150) << flips;
        EXPECT_EQ(iy, 20) << flips;
      }
    }
  }
}

TEST_F(ViewerTest, MotionLayerWithoutStacksKeepsThePreviousPicture) {
  std::vector<uint16_t> pixels(100 * 100, 0);
  pixels[50 * 100 + 50] = 5000;
  CImgData& image = AddImage(100, 100, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  CImgViewerCtrl* ctrl = dlg.GetViewCtrl();
  ctrl->RenderMain(false);
  // A copy is needed, since the next rendering writes into the control's buffer.
  const std::vector<uint32_t> before(ctrl->GetMainBuffer(), ctrl->GetMainBuffer() + 768 * 768);
  // Changes the image so that a new drawing would differ; otherwise an equal picture would prove
  // nothing.
  image.GetPixels()[50 * 100 + 50] = 0;
  dlg.SetStackLayer(kStackMotionLayer);
  ctrl->RenderMain(false);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ctrl->GetMainBuffer()));
  // Back on a layer that can be drawn, the cleared pixel shows up as a difference, which confirms
  // that the motion layer had really skipped the drawing.
  dlg.SetStackLayer(kStackTracked);
  ctrl->RenderMain(false);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), ctrl->GetMainBuffer()));
}

TEST_F(ViewerTest, MagnifierScaleFollowsItsLevelNotTheZoom) {
  std::vector<uint16_t> pixels(1000 * 1000, 0);
  pixels[500 * 1000 + 500] = 5000;
  AddImage(1000, 1000, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  // A main zoom of 8x that must leave the magnifier's scale alone.
  dlg.SetZoom(256);
  struct Case {
    int level, span;
  } cases[] = {{1, 4}, {2, 8}, {6, 64}};  // at 64x the pixel runs past the 128-pixel edge
  for (const Case& c : cases) {
    dlg.GetOverlaySettings().magnifierLevel = c.level;
    dlg.GetViewCtrl()->RenderMagnifier();
    const auto found = WhitePixels(dlg.GetViewCtrl()->GetMagnifierBuffer(), 128, 128);
    ASSERT_EQ(found.size(), static_cast<size_t>(c.span) * c.span) << c.level;
    // In scan order the first white pixel is the square's top left corner, which stays at (64, 64)
    // whatever the level.
    EXPECT_EQ(found.front(), std::make_pair(64, 64)) << c.level;
  }
}

}  // namespace

namespace {

// The colour calibration logic is taken from the host at each rendering: present while its window
// is open, gone at the first rendering after it closed.
TEST_F(ViewerTest, ColourCalibrationIsTakenAtEachRendering) {
  AddImage(64, 64, std::vector<uint16_t>(64 * 64, 100));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  CColorCalibrationDlg colour(nullptr, nullptr);
  // Set after Init, so the pointer can only reach the channel state through the rendering that
  // follows.
  host_.colorCalibration = &colour;
  dlg.GetViewCtrl()->RenderMain(false);
  EXPECT_EQ(dlg.GetViewCtrl()->GetChannelState().colorCalibration, &colour);
  host_.colorCalibration = nullptr;
  // The channel state holds a bare pointer, and this rendering is what replaces the old one with
  // null.
  dlg.GetViewCtrl()->RenderMain(false);
  EXPECT_EQ(dlg.GetViewCtrl()->GetChannelState().colorCalibration, nullptr);
}

}  // namespace
