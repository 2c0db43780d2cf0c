// The growth-curve plot's axis scaling: the single-point axes, the magnitude steps and rounded
// limits, the unrounded Afrho axis of very wide spans, the x axis's step table and the retitling
// of the x axis when the unit changes.
#include "comets/view_kopr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "ui/image_surface.h"

namespace {

constexpr int kTop = 30, kBottom = 400, kLabel = 12;  // a value band of 348 px, 14 intervals

struct Point {
  double x, magnitude, afrho;
};

void AddAll(CViewKOPR& plot, const std::vector<Point>& points) {
  for (const Point& p : points) plot.AddPoint(1, kKoprUnitPixels, p.x, p.magnitude, p.afrho);
  plot.ComputeAxis(true, kTop, kBottom, kLabel);
  plot.ComputeAxis(false, kTop, kBottom, kLabel);
}

TEST(ViewKOPR, OnePointGivesOneUnitAxesAndAQuarterStepXAxis) {
  CViewKOPR plot;
  AddAll(plot, {{37.3, 12.34, 456.7}});
  const KoprAxis mag = plot.GetAxis(true), afrho = plot.GetAxis(false);
  EXPECT_EQ(mag.axisMin, 12);
  EXPECT_EQ(mag.axisMax, 13);
  EXPECT_EQ(mag.axisStep, 0.5);
  EXPECT_EQ(mag.tickCount, 2);
  EXPECT_EQ(afrho.axisMin, 456);
  EXPECT_EQ(afrho.axisMax, 457);
  EXPECT_EQ(afrho.axisStep, 1);
  double xMin, xMax, xStep;
  bool fixed;
  plot.GetXRange(&xMin, &xMax, &xStep, &fixed);
  EXPECT_EQ(xMin, 0);
  EXPECT_EQ(xMax, 37.5);  // (trunc(37.3 / 0.25) + 1) x 0.25
  EXPECT_EQ(xStep, 0.25);
  EXPECT_TRUE(fixed);
}

TEST(ViewKOPR, MagnitudeAxisStepsAndLimits) {
  struct Case {
    double brightest, faintest;
    double min, max, step;
  };
  const Case cases[] = {
      {10.0, 14.0, 10, 15, 0.5},  // an exact faintest magnitude still gets the next whole one
      {8.0, 13.5, 8, 14, 1},      // spread over 5
      {3.0, 14.0, 3, 15, 2},      // spread over 10
      {-0.5, 3.2, -1, 4, 0.5},    // a negative brightest magnitude rounds down
      {-3.5, -1.5, -4, -1, 0.5},  // all negative: the faintest is truncated towards zero
  };
  for (const Case& c : cases) {
    CViewKOPR plot;
    AddAll(plot, {{5, c.brightest, 100}, {10, c.faintest, 200}});
    const KoprAxis mag = plot.GetAxis(true);
    EXPECT_EQ(mag.axisMin, c.min) << c.brightest << " .. " << c.faintest;
    EXPECT_EQ(mag.axisMax, c.max) << c.brightest << " .. " << c.faintest;
    EXPECT_EQ(mag.axisStep, c.step) << c.brightest << " .. " << c.faintest;
  }
}

TEST(ViewKOPR, AfrhoAxisIsRoundedBelowOneAndAHalfMillionAndEvenlyDividedFromThereOn) {
  CViewKOPR rounded;
  AddAll(rounded, {{5, 12, 250}, {10, 11, 1499999}});
  KoprAxis a = rounded.GetAxis(false);
  EXPECT_EQ(a.axisStep, 100000);
  EXPECT_EQ(a.axisMin, 0);
  EXPECT_EQ(a.axisMax, 1500000);

  CViewKOPR wide;
  AddAll(wide, {{5, 12, 250}, {10, 11, 1500250}});
  a = wide.GetAxis(false);
  EXPECT_FALSE(a.autoscale);
  EXPECT_FALSE(a.rounding);
  // 348 px of band, two label heights a tick: 14 intervals over the data span about its centre.
  EXPECT_EQ(a.tickCount, 15);
  EXPECT_DOUBLE_EQ(a.axisStep, 1500000.0 / 14);
  EXPECT_DOUBLE_EQ(a.axisMin, 750250 - 7 * a.axisStep);
  EXPECT_DOUBLE_EQ(a.axisMax, 750250 + 7 * a.axisStep);
}

TEST(ViewKOPR, XAxisStepFollowsTheSpanUntilTheTableEnds) {
  struct Case {
    double x1, x2;
    double step, max;
    bool fixed;
  };
  const Case cases[] = {
      {3, 50, 5, 55, true},
      {100, 20000, 2000, 22000, true},
      {0.01, 0.9, 0.25, 1.0, true},
      {0, 2e8, 1e7, 2e8, false},  // too wide for the table: extents as they are
  };
  for (const Case& c : cases) {
    CViewKOPR plot;
    AddAll(plot, {{c.x1, 12, 100}, {c.x2, 11, 200}});
    double xMin, xMax, xStep;
    bool fixed;
    plot.GetXRange(&xMin, &xMax, &xStep, &fixed);
    EXPECT_EQ(xStep, c.step) << c.x2;
    EXPECT_EQ(xMax, c.max) << c.x2;
    EXPECT_EQ(fixed, c.fixed) << c.x2;
    if (c.fixed) {
      EXPECT_EQ(xMin, 0) << c.x2;
    }
  }
}

TEST(ViewKOPR, AUnitChangeRetitlesTheXAxisAndKeepsThePoints) {
  CViewKOPR plot;
  EXPECT_EQ(plot.GetXTitle(), "Radius (px)");
  plot.AddPoint(1, kKoprUnitPixels, 12, 11.5, 300);
  plot.AddPoint(1, kKoprUnitArcmin, 0.25, 11.2, 310);
  EXPECT_EQ(plot.GetXTitle(), "Radius (arcmin)");
  EXPECT_EQ(plot.GetXFormat(), "%.2f");
  plot.AddPoint(0, 7, 5000, 11.0, 320);
  EXPECT_EQ(plot.GetXTitle(), "Diameter (km)");
  EXPECT_EQ(plot.GetXFormat(), "%.0f");
  const std::vector<KOPR_POINT> points = plot.GetPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].x, 12);
  EXPECT_EQ(points[1].x, 0.25);
  EXPECT_EQ(points[2].x, 5000);
}

}  // namespace

namespace {

class ViewKOPRPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // x 0..21 over 70..550 px; magnitudes 12..14 and Afrho 500..850 over 30..384 px.
    plot_.SetLayout({60, 30, 560, 400, 12, 20});
    AddAll(plot_, {{10, 12.0, 500}, {20, 13.0, 800}});
  }
  CViewKOPR plot_;
};

TEST_F(ViewKOPRPickTest, ValuesMapMagnitudesDownwardAndAfrhoUpward) {
  EXPECT_DOUBLE_EQ(plot_.XToPixel(0), 70);
  EXPECT_DOUBLE_EQ(plot_.XToPixel(21), 550);
  EXPECT_DOUBLE_EQ(plot_.YToPixel(true, 12), 30);  // bright at the top
  EXPECT_DOUBLE_EQ(plot_.YToPixel(true, 13), 207);
  EXPECT_DOUBLE_EQ(plot_.YToPixel(false, 500), 384);  // small Afrho at the bottom
  EXPECT_DOUBLE_EQ(plot_.YToPixel(false, 850), 30);
}

TEST_F(ViewKOPRPickTest, PicksTheNearestMarkerWithinFifteenPixels) {
  const int x = static_cast<int>(plot_.XToPixel(20) + 0.5);
  const int magY = 207, afrhoY = static_cast<int>(plot_.YToPixel(false, 800) + 0.5);
  struct Case {
    int x, y;
    bool mouseDown, picked, magnitude;
    double value;
  };
  const Case cases[] = {
      {x, magY, true, true, true, 13.0},
      {x, magY + 14, true, true, true, 13.0},
      {x, magY + 16, true, false, true, 1e9},  // too far: the read-out shows the values under the mouse
      {x, afrhoY, true, true, false, 800},
  };
  for (const Case& c : cases) {
    plot_.OnMouseUp();
    plot_.PickPoint(c.x, c.y);
    const KoprPick pick = plot_.GetPick();
    EXPECT_EQ(plot_.IsMouseDown(), c.mouseDown) << c.x << "," << c.y;
    EXPECT_EQ(pick.picked, c.picked) << c.x << "," << c.y;
    if (c.picked) {
      EXPECT_EQ(pick.magnitudeSeries, c.magnitude);
      EXPECT_EQ(pick.x, 20);
      EXPECT_EQ(pick.value, c.value);
      const KOPR_POINT second = plot_.GetPoints()[1];
      EXPECT_EQ(second.pickedMagnitude, c.magnitude);
      EXPECT_EQ(second.pickedAfrho, !c.magnitude);
    }
  }
  plot_.OnMouseUp();
  EXPECT_FALSE(plot_.IsMouseDown());
  for (const KOPR_POINT& p : plot_.GetPoints()) EXPECT_FALSE(p.pickedMagnitude || p.pickedAfrho);
  // Left of the plot: no read-out and no marker picked.
  plot_.PickPoint(10, magY);
  EXPECT_FALSE(plot_.IsMouseDown());
  for (const KOPR_POINT& p : plot_.GetPoints()) EXPECT_FALSE(p.pickedMagnitude || p.pickedAfrho);
}

}  // namespace

namespace {

// The plot drawn into a 640 x 400 surface.
class ViewKOPRDrawTest : public ::testing::Test {
 protected:
  const ImageSurface& Draw() {
    surface_.Clear(0, 0, 0, 0);
    surface_.Draw([&] { plot_.Draw(kWidth, kHeight); });
    return surface_;
  }
  // Where a marker of the left or right axis is drawn: its mapped position shifted down by half a
  // tick label.
  std::pair<int, int> Marker(bool left, double x, double value) const {
    const KoprLayout layout = plot_.GetLayout();
    return {static_cast<int>(plot_.XToPixel(x)),
            static_cast<int>(plot_.YToPixel(left, value) + layout.labelHeight / 2.0)};
  }
  static constexpr int kWidth = 640, kHeight = 400;
  static constexpr SurfacePixel kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255},
      kBlue{0, 0, 255, 255};
  CViewKOPR plot_;
  ImageSurface surface_{kWidth, kHeight};
};

TEST_F(ViewKOPRDrawTest, WithoutPointsTheViewIsBlackWithTheStatusInWhite) {
  const ImageSurface& s = Draw();
  EXPECT_EQ(plot_.GetStatusText(), "No data available.");
  EXPECT_EQ(s.PixelAt(5, 5), kBlack);
  EXPECT_EQ(s.PixelAt(kWidth - 5, kHeight - 5), kBlack);
  int white = 0;
  for (int x = kWidth / 2 - 80; x < kWidth / 2 + 80; ++x)
    for (int y = kHeight / 2 - 8; y < kHeight / 2 + 8; ++y) white += s.PixelAt(x, y).red > 128;
  EXPECT_GT(white, 20) << "the text at the centre";
}

TEST_F(ViewKOPRDrawTest, MarkersInTheirSeriesColoursAPickedOneLargerAndTheReadout) {
  plot_.SetTitle("C/2020 F3 (NEOWISE)");
  for (const Point& p : std::vector<Point>{{4, 13.5, 300}, {10, 12.0, 500}, {16, 11.4, 650}, {20, 11.2, 800}})
    plot_.AddPoint(1, kKoprUnitPixels, p.x, p.magnitude, p.afrho);
  const ImageSurface& s = Draw();
  const KoprLayout layout = plot_.GetLayout();
  ASSERT_GT(layout.plotRight, layout.plotLeft + 200);
  ASSERT_GT(layout.plotBottom, layout.plotTop + 150);
  EXPECT_EQ(s.PixelAt(2, kHeight / 2), kWhite) << "white view";
  const auto [mx, my] = Marker(true, 10, 12.0);
  const auto [ax, ay] = Marker(false, 10, 500);
  EXPECT_EQ(s.PixelAt(mx, my), kRed);
  EXPECT_EQ(s.PixelAt(ax, ay), kBlue);
  // A 6 px marker: 5 px beside its centre lies outside it (grid lines are horizontal).
  EXPECT_NE(s.PixelAt(mx + 5, my - 5), kRed);

  // Pressing on the magnitude marker (the pick measures without the half-label shift) draws it at
  // 14 px and shows its values right of the mouse.
  const int pressY = static_cast<int>(plot_.YToPixel(true, 12.0));
  plot_.PickPoint(mx, pressY);
  ASSERT_TRUE(plot_.GetPick().picked);
  EXPECT_EQ(plot_.ReadoutText(), "Radius=10 px\r\n   Mag=12.00");
  const ImageSurface& picked = Draw();
  EXPECT_EQ(picked.PixelAt(mx, my - 5), kRed) << "the enlarged marker";
  EXPECT_EQ(picked.PixelAt(mx + 12, pressY), kBlack) << "the read-out box right of the mouse";
  plot_.OnMouseUp();
  EXPECT_NE(Draw().PixelAt(mx, my - 5), kRed);

  // In the right quarter of the view the box lies left of the mouse; away from markers it shows
  // the values under the mouse.
  // (The label widths, and so the plot rectangle, follow the axis ranges of the draw before.)
  const KoprLayout now = plot_.GetLayout();
  const int rx = now.plotRight - 4, ry = now.plotBottom - 30;
  plot_.PickPoint(rx, ry);
  ASSERT_TRUE(plot_.IsMouseDown());
  ASSERT_FALSE(plot_.GetPick().picked);
  EXPECT_EQ(plot_.ReadoutText().rfind("Radius=", 0), 0u);
  EXPECT_NE(plot_.ReadoutText().find("\r\n   Mag="), std::string::npos);
  EXPECT_NE(plot_.ReadoutText().find("\r\n Afrho="), std::string::npos);
  const ImageSurface& left = Draw();
  EXPECT_EQ(left.PixelAt(rx - 20, ry + 5), kBlack);
  plot_.OnMouseUp();
}

TEST_F(ViewKOPRDrawTest, AnAfrhoMarkerReadsOutInCentimetresAndArcminutesWithTwoDecimals) {
  plot_.AddPoint(0, kKoprUnitArcmin, 0.50, 12.0, 1200);
  plot_.AddPoint(0, kKoprUnitArcmin, 1.25, 11.0, 2400);
  Draw();
  const int x = static_cast<int>(plot_.XToPixel(1.25)), y = static_cast<int>(plot_.YToPixel(false, 2400));
  plot_.PickPoint(x, y);
  ASSERT_TRUE(plot_.GetPick().picked);
  EXPECT_EQ(plot_.ReadoutText(), "Diameter=1.25 arcmin\r\n Afrho=2400 cm");
  plot_.OnMouseUp();
}

TEST_F(ViewKOPRDrawTest, PointsAddedFromAWorkerWhileTheMainThreadDraws) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 1; i <= 400; ++i) plot_.AddPoint(1, kKoprUnitPixels, i * 0.5, 14.0 - i * 0.01, 40100.0 - 100.0 * i);
    done = true;
  });
  int draws = 0;
  while (!done || draws < 3) {
    Draw();
    ++draws;
  }
  worker.join();
  EXPECT_EQ(plot_.GetPoints().size(), 400u);
  Draw();
  const auto [x, y] = Marker(true, 200, 10.0);
  EXPECT_EQ(surface_.PixelAt(x, y), kRed) << "the last point drawn";
}

}  // namespace
