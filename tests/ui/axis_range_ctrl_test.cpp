// The axis-range strip: ruler and handle layout, handle pictures by state, drags and their clamps,
// which handle a press grabs, and the mirrored values of inverted strips.
#include "ui/axis_range_ctrl.h"

#include <gtest/gtest.h>

#include "surface_probe.h"

using uitest::Near;
using uitest::WhiteSurface;

namespace {

class FakeStripView : public AxisRangeView {
 public:
  FakeStripView(int w, int h) : width(w), height(h) {}
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void SetNeedsDisplay() override { ++redraws; }
  int width, height;
  int redraws = 0;
};

// A strip over a view, drawn once so that its handles have their places.
struct Strip {
  Strip(int w, int h, bool horizontal, double rangeMin, double rangeMax, double low, double high,
        bool inverted = false)
      : view(w, h), surface(WhiteSurface(w, h)) {
    ctrl.SetView(&view);
    ctrl.Attach(&owner, horizontal);
    ctrl.SetInverted(inverted);
    ctrl.SetCallback([this](void* o) {
      ++calls;
      lastOwner = o;
    });
    ctrl.SetRangeMin(rangeMin);
    ctrl.SetRangeMax(rangeMax);
    ctrl.SetLow(low);
    ctrl.SetHigh(high);
    Draw();
  }
  void Draw() {
    surface.Clear(1, 1, 1, 1);
    surface.Draw([this] { ctrl.Draw(); });
  }
  FakeStripView view;
  ImageSurface surface;
  CAxisRangeCtrl ctrl;
  int owner = 0;
  int calls = 0;
  void* lastOwner = nullptr;
};

}  // namespace

TEST(AxisRangeCtrl, RulerOfAHorizontalStripHasALineEveryFivePixels) {
  Strip strip(112, 30, true, 0, 1000, 0, 1000);
  EXPECT_EQ(strip.ctrl.TrackStartX(), 6);
  EXPECT_EQ(strip.ctrl.TrackEndX(), 106);
  // Each width-1 line on integer x shades the two pixel columns beside it; count the lines on a
  // row above the handles.
  int lines = 0;
  bool inLine = false;
  for (int x = 2; x < 110; ++x) {
    const bool shaded = !uitest::IsWhite(strip.surface.PixelAt(x, 10));
    if (shaded && !inLine) ++lines;
    inLine = shaded;
  }
  EXPECT_EQ(lines, 21);
  EXPECT_FALSE(uitest::IsWhite(strip.surface.PixelAt(106, 10)));
  EXPECT_TRUE(uitest::IsWhite(strip.surface.PixelAt(108, 10)));
  // Handles: value position minus half the handle width; rows below the middle by the margin.
  EXPECT_EQ(strip.ctrl.HandleWidth(), 11);
  EXPECT_EQ(strip.ctrl.LowX(), 1);
  EXPECT_EQ(strip.ctrl.HighX(), 101);
  EXPECT_EQ(strip.ctrl.LowY(), 15 + 6 - 5);
  strip.ctrl.SetLow(250);
  strip.Draw();
  EXPECT_EQ(strip.ctrl.LowX(), 6 + 25 - 5);
}

TEST(AxisRangeCtrl, HandlePictureFollowsHoverAndDrag) {
  Strip strip(112, 30, true, 0, 1000, 500, 1000);
  const int cx = strip.ctrl.LowX() + 5, cy = strip.ctrl.LowY() + 6;  // inside the arrow's stem
  EXPECT_TRUE(Near(strip.surface.PixelAt(cx, cy), 150, 150, 150, 0));
  strip.ctrl.OnMouseMove(cx, cy);
  strip.Draw();
  EXPECT_TRUE(strip.ctrl.IsHoverLow());
  EXPECT_TRUE(Near(strip.surface.PixelAt(cx, cy), 70, 140, 235, 0));
  strip.ctrl.OnMouseDown(cx, cy);
  strip.Draw();
  EXPECT_TRUE(Near(strip.surface.PixelAt(cx, cy), 235, 130, 35, 0));
  EXPECT_EQ(strip.calls, 0);  // hovering and pressing move nothing
}

TEST(AxisRangeCtrl, DraggingClampsToTheOtherHandleAndToTheRange) {
  Strip strip(112, 30, true, 0, 1000, 200, 600);
  strip.ctrl.OnMouseDown(strip.ctrl.LowX() + 5, strip.ctrl.LowY() + 5);
  ASSERT_TRUE(strip.ctrl.IsDraggingLow());
  ASSERT_FALSE(strip.ctrl.IsDraggingHigh());
  strip.ctrl.OnMouseMove(6 + 30, 0);  // f = 0.3
  EXPECT_DOUBLE_EQ(strip.ctrl.GetLow(), 300);
  strip.ctrl.OnMouseMove(86, 0);  // f = 0.8: past the high handle
  EXPECT_DOUBLE_EQ(strip.ctrl.GetLow(), 600);
  strip.ctrl.OnMouseMove(-50, 0);  // before the track start
  EXPECT_DOUBLE_EQ(strip.ctrl.GetLow(), 0);
  EXPECT_EQ(strip.calls, 3);
  EXPECT_EQ(strip.lastOwner, &strip.owner);
  strip.ctrl.OnMouseUp();
  EXPECT_FALSE(strip.ctrl.IsDraggingLow());
  strip.Draw();

  strip.ctrl.OnMouseDown(strip.ctrl.HighX() + 5, strip.ctrl.HighY() + 5);
  ASSERT_TRUE(strip.ctrl.IsDraggingHigh());
  strip.ctrl.OnMouseMove(300, 0);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetHigh(), 1000);
  strip.ctrl.OnMouseMove(-50, 0);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetHigh(), 0);  // stops at the low handle
  EXPECT_EQ(strip.calls, 5);
  strip.ctrl.OnMouseUp();

  // Plain hovering never calls back.
  strip.ctrl.OnMouseMove(strip.ctrl.HighX() + 5, strip.ctrl.HighY() + 5);
  strip.ctrl.OnMouseMove(50, 20);
  EXPECT_EQ(strip.calls, 5);
}

TEST(AxisRangeCtrl, PressOnBothHandlesGrabsTheOneFartherFromItsEnd) {
  struct Case {
    double value;
    bool low;
  } cases[] = {{990, true}, {10, false}};
  for (const Case& c : cases) {
    Strip strip(112, 30, true, 0, 1000, c.value, c.value);
    ASSERT_EQ(strip.ctrl.LowX(), strip.ctrl.HighX());
    strip.ctrl.OnMouseDown(strip.ctrl.LowX() + 5, strip.ctrl.LowY() + 5);
    EXPECT_EQ(strip.ctrl.IsDraggingLow(), c.low) << c.value;
    EXPECT_EQ(strip.ctrl.IsDraggingHigh(), !c.low) << c.value;
  }
  Strip strip(112, 30, true, 0, 1000, 200, 600);
  strip.ctrl.OnMouseDown(60, 2);  // on the ruler, on no handle
  EXPECT_FALSE(strip.ctrl.IsDraggingLow());
  EXPECT_FALSE(strip.ctrl.IsDraggingHigh());
}

TEST(AxisRangeCtrl, InvertedVerticalStripHasLargerValuesTowardsTheTop) {
  Strip strip(30, 112, false, 0, 1000, 100, 900, true);
  EXPECT_DOUBLE_EQ(strip.ctrl.StoredRangeMin(), -1000);
  EXPECT_DOUBLE_EQ(strip.ctrl.StoredRangeMax(), 0);
  EXPECT_DOUBLE_EQ(strip.ctrl.StoredLow(), -900);
  EXPECT_DOUBLE_EQ(strip.ctrl.StoredHigh(), -100);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetLow(), 100);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetHigh(), 900);
  EXPECT_EQ(strip.ctrl.TrackStartY(), 6);
  EXPECT_EQ(strip.ctrl.TrackEndY(), 106);
  // The caller's high value (stored low) sits near the top.
  EXPECT_EQ(strip.ctrl.LowY(), 6 + 10 - 5);
  EXPECT_EQ(strip.ctrl.LowX(), 15 + 6 - 5);
  strip.ctrl.OnMouseDown(strip.ctrl.LowX() + 5, strip.ctrl.LowY() + 5);
  strip.ctrl.OnMouseMove(0, 0);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetHigh(), 1000);
  strip.ctrl.OnMouseMove(0, 6 + 50);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetHigh(), 500);
  EXPECT_DOUBLE_EQ(strip.ctrl.GetLow(), 100);
}

TEST(AxisRangeCtrl, LeavingTheViewClearsTheHoverOfHandlesNotHeld) {
  Strip strip(112, 30, true, 0, 1000, 0, 1000);
  EXPECT_TRUE(strip.ctrl.IsFresh());
  strip.ctrl.OnMouseMove(strip.ctrl.LowX() + 5, strip.ctrl.LowY() + 5);
  EXPECT_FALSE(strip.ctrl.IsFresh());
  EXPECT_TRUE(strip.ctrl.IsHoverLow());
  strip.ctrl.OnMouseExit();
  EXPECT_FALSE(strip.ctrl.IsHoverLow());
  strip.ctrl.OnMouseDown(strip.ctrl.HighX() + 5, strip.ctrl.HighY() + 5);
  strip.ctrl.OnMouseExit();  // a held handle stays hovered and follows the exit point
  EXPECT_TRUE(strip.ctrl.IsHoverHigh());
  EXPECT_GT(strip.view.redraws, 0);
}
