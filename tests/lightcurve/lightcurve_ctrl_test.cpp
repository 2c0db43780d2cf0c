// The light-curve plot control drawn on a Cairo surface: points two pixels inside the plot are
// drawn with their error bars and one pixel further out neither, no error bars in split plots,
// second-half phases folded, and the periodogram's squares up to 800 points.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/photometry_set.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "ui/draw_context.h"
#include "../ui/surface_probe.h"

namespace {


class SurfaceView : public LightcurveCtrlView {
 public:
  int ViewWidth() const override { return 400; }
  int ViewHeight() const override { return 300; }
  void RedrawView() override {}
  void SetViewCursor(LcCursor c) override { cursor = c; }
  LcCursor cursor = LcCursor::kDefault;
  bool SaveViewToPng(const std::string&) override { return false; }
  void UpdateLegendMenu() override { ++legendMenuUpdates; }
  int legendMenuUpdates = 0;
};

class LightcurveCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctrl_.SetView(&view_);
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(250);
    ctrl_.SetYMin(10.0);
    ctrl_.SetYMax(11.0);
    // The label width of a paint follows the ticks of the one before: the second paint settles.
    Paint();
    Paint();
    const LC_PLOT_CONTEXT& c = ctrl_.Context();
    left_ = c.plotLeft;
    right_ = c.plotRight;
  }
  // The data value of a column, a quarter pixel in so that it maps back onto that column.
  double XAt(int column) const {
    double x = 0, y = 0;
    ctrl_.ViewToData(column + 0.25, 0, &x, &y);
    return x;
  }
  void Paint() {
    surface_ = uitest::WhiteSurface(400, 300);
    cairo_t* cr = cairo_create(surface_.Handle());
    {
      ScopedDrawContext current(cr);
      ctrl_.OnPaint();
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_.Handle());
  }
  // The row the control draws a magnitude at.
  int RowOf(double magnitude) const {
    double column = 0, row = 0;
    ctrl_.DataToView(0, magnitude, &column, &row);
    return static_cast<int>(row) + ctrl_.HalfLabelHeight();
  }
  LC_POINT Point(double time, double magnitude, double error) {
    LC_POINT p;
    p.set = &set_;
    p.time = time;
    p.magnitude = magnitude;
    p.magError = error;
    p.curveKey = 1;
    return p;
  }
  bool Ink(int x, int y) const { return !uitest::IsWhite(surface_.PixelAt(x, y)); }
  bool InkIn(int x0, int y0, int x1, int y1) const { return !uitest::FindInk(surface_, x0, y0, x1, y1).Empty(); }

  testsupport::RecordingMessageBox alerts_;
  PHOTOMETRY_SET set_ = testsupport::NumberedTestSet(1);
  SurfaceView view_;
  CLightcurveCtrl ctrl_;
  ImageSurface surface_{1, 1};
  int left_ = 0, right_ = 0;
};

TEST_F(LightcurveCtrlTest, PointTwoPixelsInsideIsDrawnWithItsErrorBarOnePixelFurtherNeither) {
  EXPECT_EQ(alerts_.Count(), 0u) << "both symbol sheets load";
  ASSERT_GT(right_ - left_, 100);
  // Half-way between two vertical ticks, whose marks run along the plot's left edge.
  const double step = ctrl_.GetYTickStep();
  ASSERT_GT(step, 0.05);
  const double mag = 10.5 + step / 2;
  const int row = RowOf(mag);
  // An error of 0.4 mag spans far more than the symbol above and below the point; the probe row
  // lies a quarter step from the ticks.
  const int barTop = RowOf(mag - step / 4);
  ASSERT_GT(row - barTop, 4);
  for (const auto& [offset, drawn] : {std::pair{2, true}, std::pair{1, false}}) {
    ctrl_.GetPoints() = {Point(XAt(left_ + offset), mag, 0.4)};
    Paint();
    EXPECT_EQ(InkIn(left_ + 2, row - 4, left_ + 9, row + 5), drawn) << "symbol at offset " << offset;
    EXPECT_EQ(Ink(left_ + offset, barTop), drawn) << "error bar at offset " << offset;
  }
  // The same at the right edge.
  ctrl_.GetPoints() = {Point(XAt(right_ - 1), mag, 0.4)};
  Paint();
  EXPECT_FALSE(InkIn(right_ - 8, row - 4, right_ - 1, row + 5));

  // Without errors shown the symbol stays and the bar goes.
  ctrl_.GetPoints() = {Point(XAt(left_ + 50), mag, 0.4)};
  ctrl_.SetShowErrors(false);
  Paint();
  EXPECT_TRUE(Ink(left_ + 50, row));
  EXPECT_FALSE(Ink(left_ + 50, barTop));
}

TEST_F(LightcurveCtrlTest, SplitHalvesFoldSecondHalfPhasesAndDrawNoErrorBars) {
  ctrl_.SetPlotType(2);
  ctrl_.SetSplitHalves(true);
  ctrl_.SetEpoch(0);
  ctrl_.SetPeriod(1.0);
  ctrl_.SetXMin(0);
  ctrl_.SetXMax(0.5);
  bool second = false;
  EXPECT_DOUBLE_EQ(ctrl_.TransformX(0.75, &second), 0.25);
  EXPECT_TRUE(second);
  EXPECT_DOUBLE_EQ(ctrl_.TransformX(0.5, &second), 0.0);
  EXPECT_TRUE(second);
  EXPECT_DOUBLE_EQ(ctrl_.TransformX(0.25, &second), 0.25);
  EXPECT_FALSE(second);

  ctrl_.GetPoints() = {Point(0.75, 10.5, 0.4)};
  Paint();
  double column = 0, row = 0;
  ctrl_.DataToView(0.25, 10.5, &column, &row);
  const int c = static_cast<int>(column);
  const int r = RowOf(10.5);
  EXPECT_TRUE(InkIn(c - 3, r - 3, c + 4, r + 4)) << "drawn at phase 0.25";
  EXPECT_FALSE(Ink(c, RowOf(10.3) + 3)) << "no error bar in a split plot";
}

TEST_F(LightcurveCtrlTest, PeriodogramDrawsSquaresUpTo800PointsAndOnlyTheLineAbove) {
  ctrl_.SetPeriodogramMode(true);
  for (const auto& [count, squares] : {std::pair{800, true}, std::pair{801, false}}) {
    ctrl_.GetPoints().clear();
    for (int i = 0; i < count; ++i) ctrl_.GetPoints().push_back(Point(i, 10.5, 0));
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(count - 1);
    Paint();
    double column = 0, rowTop = 0;
    ctrl_.DataToView(count / 2.0, 10.5, &column, &rowTop);
    const int row = static_cast<int>(rowTop) + ctrl_.HalfLabelHeight();
    const int mid = (left_ + right_) / 2;
    EXPECT_TRUE(Ink(mid, row)) << count << ": the joining line";
    // The joining line inks the point's row and the one above; a square reaches one further.
    EXPECT_EQ(Ink(mid, row - 2), squares) << count;
  }
}

}  // namespace
