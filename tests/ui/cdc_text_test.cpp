// The free drawing functions: background fills, text measuring, placement by flags, rotated text.
#include "ui/cdc_text.h"

#include <gtest/gtest.h>

#include "ui/cdc.h"
#include "surface_probe.h"

using uitest::FindInk;
using uitest::InkBox;
using uitest::IsWhite;
using uitest::Near;
using uitest::WhiteSurface;

namespace {

// A record of a fresh CDC with black text on a red background.
tagHDC BlackOnRed(CDC& dc) {
  tagHDC hdc;
  // GetAttributes fills in the context's own colours, white text on black, so the wanted ones are
  // set after it. They change this record only, which lets a test use the same CDC for several
  // records.
  dc.GetAttributes(hdc);
  hdc.SetTextColor(0xFF000000);
  hdc.SetBkColor(0xFF0000FF);
  return hdc;
}

}  // namespace

TEST(CdcText, BackgroundFillCoversTheTruncatedRectangleExactly) {
  CDC dc;
  ImageSurface s = WhiteSurface(60, 30);
  s.Draw([&] {
    // The edges are cut to 10, 5, 40 and 20, with right and bottom exclusive. An empty text still
    // fills its background, and the zero tolerance below rules out blended edge pixels.
    double rect[4] = {10.7, 5.2, 40.9, 20.5};
    DrawText("", 0, rect, 0, BlackOnRed(dc));
  });
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 5 && y < 20;
      const SurfacePixel p = s.PixelAt(x, y);
      ASSERT_TRUE(inside ? Near(p, 255, 0, 0, 0) : IsWhite(p)) << x << "," << y;
    }
  }
}

TEST(CdcText, FillRectFramesInTheFrameColour) {
  CDC dc;
  tagHDC hdc = BlackOnRed(dc);
  hdc.frameColor = ColorFromPacked(0xFFFF0000);
  ImageSurface s = WhiteSurface(30, 30);
  s.Draw([&] { FillRect(5, 5, 25, 25, true, hdc); });
  EXPECT_TRUE(Near(s.PixelAt(15, 15), 255, 0, 0, 0));
  const SurfacePixel edge = s.PixelAt(15, 4);  // half of the width-1 frame lies outside
  // Half-covered blue on white keeps blue at 255 and brings red and green down to about 128.
  EXPECT_TRUE(Near(edge, 128, 128, 255, 3)) << int(edge.red) << " " << int(edge.green) << " " << int(edge.blue);
}

TEST(CdcText, MeasuringReturnsTheSizeAndDrawsNothing) {
  CDC dc;
  ImageSurface s = WhiteSurface(100, 40);
  // The rectangles start with other values to show that measuring overwrites all four. The third
  // has no size at all, so the result cannot depend on the room given.
  double one[4] = {5, 5, 50, 50}, five[4] = {5, 5, 50, 50}, two[4] = {7, 7, 7, 7};
  s.Draw([&] {
    DrawText("1", 1, one, DT_MEASURE, BlackOnRed(dc));
    DrawText("12345", 5, five, 0x2600, BlackOnRed(dc));  // 0x400 among other flags still measures
    DrawText("12345\n1", 7, two, DT_MEASURE, BlackOnRed(dc));
  });
  // Measuring must skip the red background as well, although no flag here asks for that by name.
  EXPECT_TRUE(FindInk(s).Empty());
  EXPECT_EQ(one[0], 0);
  EXPECT_EQ(one[1], 0);
  // Menlo is drawn in a monospaced face whose advance is 0.602 em: about 6.6 units at 11 points.
  EXPECT_NEAR(one[2], 6.6, 0.6);
  EXPECT_GT(one[3], 11.0);
  EXPECT_LT(one[3], 16.0);
  // The widths agree exactly, so advances are not rounded glyph by glyph; in a monospaced face
  // five digits take five times the width of one.
  EXPECT_DOUBLE_EQ(five[2], 5 * one[2]);
  EXPECT_DOUBLE_EQ(five[3], one[3]);
  EXPECT_DOUBLE_EQ(two[2], five[2]);  // the widest line
  EXPECT_DOUBLE_EQ(two[3], 2 * one[3]);
}

TEST(CdcText, FlagsPlaceTheTextInItsRectangle) {
  double size[4];
  CDC measure;
  // Measuring works here with no surface being drawn, and the size is then used to derive the
  // expected boxes.
  DrawText("MMMM", 4, size, DT_MEASURE, BlackOnRed(measure));
  const double w = size[2], h = size[3];
  struct Case {
    unsigned flags;
    double left, top;  // expected top-left of the line box
  } cases[] = {
      {0x2000, 20, 10},
      {0x2000 | DT_CENTER_H, 100 - w / 2, 10},
      {0x2000 | DT_RIGHT, 180 - w, 10},
      {0x2000 | DT_RIGHT | DT_CENTER_H, 180 - w, 10},  // right wins
      {0x2000 | DT_CENTER_V, 20, 40 - h / 2},
      {0x2000 | 0x20 | 0x100, 20, 10},  // other bits change nothing
  };
  // The rectangle spans x 20 to 180 and y 10 to 70, so its centre is (100, 40). With 0x2000 the
  // red background must stay away, or the ink box would be the whole rectangle.
  for (const Case& c : cases) {
    CDC dc;
    ImageSurface s = WhiteSurface(200, 80);
    s.Draw([&] {
      double rect[4] = {20, 10, 180, 70};
      DrawText("MMMM", 4, rect, c.flags, BlackOnRed(dc));
    });
    const InkBox ink = FindInk(s);
    ASSERT_FALSE(ink.Empty()) << std::hex << c.flags;
    EXPECT_GE(ink.left, c.left - 1) << std::hex << c.flags;
    EXPECT_LE(ink.right, c.left + w + 1) << std::hex << c.flags;
    // The bounds above would also accept a clipped or shrunken text, so the ink has to fill most
    // of the measured width.
    EXPECT_GT(ink.right - ink.left, w * 0.75) << std::hex << c.flags;
    EXPECT_GE(ink.top, c.top - 1) << std::hex << c.flags;
    EXPECT_LE(ink.bottom, c.top + h + 1) << std::hex << c.flags;
  }
}

TEST(CdcText, BackgroundIsKeptOnlyWithTheNoBackgroundFlag) {
  for (unsigned flags : {0u, DT_NO_BACKGROUND}) {
    CDC dc;
    ImageSurface s(80, 30);
    // Green differs from the white of the other tests and from the red background, so the probe
    // tells kept from filled.
    s.Clear(0, 1, 0, 1);
    s.Draw([&] {
      double rect[4] = {0, 0, 80, 30};
      // Right alignment moves the letter away from x = 10, where only the background is then seen.
      DrawText("x", 1, rect, flags | DT_RIGHT, BlackOnRed(dc));
    });
    const SurfacePixel behind = s.PixelAt(10, 20);
    if (flags & DT_NO_BACKGROUND) {
      EXPECT_TRUE(Near(behind, 0, 255, 0, 0));
    } else {
      EXPECT_TRUE(Near(behind, 255, 0, 0, 0));
    }
  }
}

TEST(CdcText, TextOutDrawsFromItsTopLeftWithoutBackground) {
  CDC dc;
  ImageSurface s = WhiteSurface(100, 40);
  double size[4];
  DrawText("Mag", 3, size, DT_MEASURE, BlackOnRed(dc));
  s.Draw([&] { TextOut(30, 12, "Mag", 3, BlackOnRed(dc)); });
  const InkBox ink = FindInk(s);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 30);
  EXPECT_LE(ink.left, 32);
  EXPECT_GE(ink.top, 12);
  EXPECT_LE(ink.bottom, 12 + size[3]);
  // Row 12 is the top row of the line box, where a background fill would leave pure red beside the
  // glyphs.
  for (int x = 0; x < 100; ++x) EXPECT_FALSE(Near(s.PixelAt(x, 12), 255, 0, 0, 0));
}

TEST(CdcText, AnyNonZeroAngleDrawsAQuarterTurnReadingUpwards) {
  CDC dc;
  const char* text = "MMMM....";
  double size[4];
  DrawText(text, 8, size, DT_MEASURE, BlackOnRed(dc));
  const double w = size[2], h = size[3];
  // An angle of 45 must draw just like 90. The turned line box starts at (20, 100), runs right by
  // the line height and up by the text width: with eight advances of about 6.6 it reaches from y =
  // 100 to about y = 47.
  for (double angle : {90.0, 45.0}) {
    ImageSurface s = WhiteSurface(60, 120);
    tagHDC hdc = BlackOnRed(dc);
    hdc.angle = angle;
    s.Draw([&] { TextOut(20, 100, text, 8, hdc); });
    const InkBox ink = FindInk(s);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 20) << angle;
    EXPECT_LE(ink.right, 20 + h) << angle;
    EXPECT_GE(ink.top, 100 - w - 1) << angle;
    EXPECT_LE(ink.bottom, 100) << angle;
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left)) << angle;
    // Reading upwards: the dense "MMMM" lies in the lower half, the dots in the upper half.
    const int middle = (ink.top + ink.bottom) / 2;
    int upper = 0, lower = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
      for (int x = ink.left; x <= ink.right; ++x) {
        if (!IsWhite(s.PixelAt(x, y))) ++(y < middle ? upper : lower);
      }
    }
    EXPECT_GT(lower, 2 * upper) << angle;
  }
}

// Here an empty colour means no drawing at all, unlike in ColorToPacked, which turns it into
// black.
TEST(CdcText, EmptyTextColourDrawsNoText) {
  CDC dc;
  tagHDC hdc = BlackOnRed(dc);
  hdc.textColor.reset();
  ImageSurface s = WhiteSurface(80, 30);
  s.Draw([&] { TextOut(2, 2, "MMMM", 4, hdc); });
  EXPECT_TRUE(FindInk(s).Empty());
}
