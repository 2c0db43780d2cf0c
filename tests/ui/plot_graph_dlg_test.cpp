// The X/Y graph's logic: the data range and its robust max Y, the threshold sweep, the sliders and
// the threshold controls.
#include "ui/plot_graph_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_plot_graph_window.h"

using uitest::FakePlotGraphWindow;

namespace {

// The window is declared before the dialog, so it exists when the constructor passes its address
// on and is destroyed after the dialog that was given it.
struct Graph {
  Graph() { dlg.SetWnd(nullptr, &window); }
  // Replaces the points but leaves the range alone, so a test that reads the data bounds has to
  // call ComputeDataRange afterwards.
  void Fill(const std::vector<PLOT_POINT>& points) {
    dlg.ClearPoints();
    for (const PLOT_POINT& p : points) dlg.AddPoint(p.x, p.y);
  }
  FakePlotGraphWindow window;
  CPlotGraphDlg dlg;
};

}  // namespace

// In the outlier case the fences lie three times Q3 - Q1 = 2 outside the quartiles: 4 - 6 = -2 and
// 6 + 6 = 12. For 1 to 7 nothing is clipped, and the smallest of 7, 6, 5, 4, 3 becomes max Y, so
// larger points may lie above the computed range.
TEST(PlotGraphRange, MaxYIsTheFirstOfTheFiveLargestLeftByOutlierClipping) {
  struct Case {
    const char* what;
    std::vector<double> ys;
    double maxY;
  } cases[] = {
      {"fewer than five: the largest", {3, 9, 1, 4}, 9},
      {"one point", {-2}, -2},
      {"five or more: smallest of the five largest", {1, 2, 3, 4, 5, 6, 7}, 3},
      // Top five 100, 6, 5, 4, 3: Q1 = 4, Q3 = 6, fences -2 and 12 drop 100; 3 stays first.
      {"an outlier among the five largest", {1, 2, 3, 4, 5, 6, 100}, 3},
      // Top five 5, 5, 4, 3, 2 hold four distinct values: the smallest and largest go.
      {"four distinct values", {2, 3, 4, 5, 5, 1, 0}, 3},
      {"all equal", {7, 7, 7, 7, 7, 7}, 7},
  };
  for (const Case& c : cases) {
    Graph g;
    std::vector<PLOT_POINT> points;
    // x starts at -1.5 and grows by 1, which puts the last of n points at n - 2.5: seven values
    // end at 4.5.
    for (size_t i = 0; i < c.ys.size(); ++i) points.push_back({static_cast<double>(i) - 1.5, c.ys[i]});
    g.Fill(points);
    g.dlg.ComputeDataRange();
    EXPECT_DOUBLE_EQ(g.dlg.MaxY(), c.maxY) << c.what;
    EXPECT_DOUBLE_EQ(g.dlg.MinX(), -1.5) << c.what;
    EXPECT_DOUBLE_EQ(g.dlg.MaxX(), c.ys.size() - 2.5) << c.what;
    // Min Y is the plain minimum of all values; the clipping applies to max Y alone.
    EXPECT_DOUBLE_EQ(g.dlg.MinY(), *std::min_element(c.ys.begin(), c.ys.end())) << c.what;
  }
  Graph empty;
  // A bound of 5 is set first, so the zeros below show that computing the range of no points
  // resets old bounds rather than keeping them.
  empty.dlg.SetMaxX(false, 5);
  empty.dlg.ComputeDataRange();
  EXPECT_EQ(empty.dlg.MaxX(), 0);
  EXPECT_EQ(empty.dlg.MaxY(), 0);
}

// The flag chooses between replacing a bound (false) and adding to its current value (true). The
// relative calls therefore depend on the computed range: 5 + 0.5 = 5.5 for x and 8 + 2 = 10 for y.
TEST(PlotGraphRange, BoundSettersAreAbsoluteOrRelative) {
  Graph g;
  g.Fill({{1, 2}, {5, 8}});
  g.dlg.ComputeDataRange();
  g.dlg.SetMinX(false, 0);
  g.dlg.SetMaxX(true, 0.5);
  g.dlg.SetMinY(false, 0);
  g.dlg.SetMaxY(true, 2);
  EXPECT_DOUBLE_EQ(g.dlg.MinX(), 0);
  EXPECT_DOUBLE_EQ(g.dlg.MaxX(), 5.5);
  EXPECT_DOUBLE_EQ(g.dlg.MinY(), 0);
  EXPECT_DOUBLE_EQ(g.dlg.MaxY(), 10);
}

// A window starts at the swept point and takes up to min samples + 1 points, here 26. Near the end
// it shrinks, and it still counts while it holds at least 25. The first window whose passing share
// reaches the minimum fraction gives the position.
TEST(PlotGraphThreshold, WindowsHoldMinSamplesPlusOnePointsAndShortOnesFail) {
  // 30 points left to right: the first six below the threshold, the rest above it.
  std::vector<PLOT_POINT> points;
  for (int i = 1; i <= 30; ++i) points.push_back({static_cast<double>(i), i <= 6 ? 0.0 : 20.0});
  struct Case {
    double minFraction;
    bool found;
    double position, fraction;
  } cases[] = {
      {1.0, false, 0, 0},             // only the 24 points from x = 7 pass, too few for a window
      {0.96, true, 6, 24.0 / 25.0},   // the sixth point's window holds 25 points
      {0.92, true, 5, 24.0 / 26.0},   // the fifth point's window holds 26 points
      {0.0, true, 1, 20.0 / 26.0},
  };
  for (const Case& c : cases) {
    Graph g;
    g.Fill(points);
    // With a minimum of 0.96 the window at x = 5 gives 24/26, about 0.923, and fails, while the
    // one at x = 6 gives exactly 24/25 and passes, so a share equal to the minimum is enough. With
    // 0.0 the first window, x = 1 to 26, is taken with its 20 passing points.
    g.dlg.SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, 25, 10, c.minFraction);
    g.dlg.EvaluateThreshold();
    EXPECT_EQ(g.dlg.IsFound(), c.found) << c.minFraction;
    // A failed search reports position 0 and fraction 0, as the first case expects.
    EXPECT_DOUBLE_EQ(g.dlg.ResultPosition(), c.position) << c.minFraction;
    EXPECT_DOUBLE_EQ(g.dlg.ResultFraction(), c.fraction) << c.minFraction;
  }
}

TEST(PlotGraphThreshold, DirectionsChooseTheSweepOrderAndTheTestedCoordinate) {
  // Horizontal sweeps test y and report x; vertical sweeps test x and report y. Windows of two
  // points (min samples 1) must both pass.
  const std::vector<PLOT_POINT> rows = {{1, 0}, {2, 5}, {3, 5}, {4, 0}, {5, 5}, {6, 5}, {7, 0}};
  // Swept downwards for x at or below 4, the window at y = 8 fails because its neighbour at 7 has
  // x = 5. The windows at 7 and 6 start on a failing point, and 5 with 4 is the first pair that
  // passes.
  const std::vector<PLOT_POINT> columns = {{0, 1}, {5, 2}, {5, 3}, {0, 4}, {0, 5}, {5, 6}, {5, 7}, {0, 8}};
  struct Case {
    int direction;
    bool below;
    const std::vector<PLOT_POINT>* points;
    double position;
  } cases[] = {
      {PLOT_SWEEP_LEFT_TO_RIGHT, false, &rows, 2},  {PLOT_SWEEP_RIGHT_TO_LEFT, false, &rows, 6},
      {PLOT_SWEEP_DOWN_TO_UP, false, &columns, 2},  {PLOT_SWEEP_UP_TO_DOWN, false, &columns, 7},
      // No two neighbours lie at or below 4, but the last window holds one point, still enough.
      {PLOT_SWEEP_LEFT_TO_RIGHT, true, &rows, 7},
      {PLOT_SWEEP_UP_TO_DOWN, true, &columns, 5},
  };
  for (const Case& c : cases) {
    Graph g;
    g.Fill(*c.points);
    g.dlg.SetThresholdParams(c.below, c.direction, 1, 4, 1.0);
    g.dlg.EvaluateThreshold();
    EXPECT_TRUE(g.dlg.IsFound()) << c.direction << " " << c.below;
    EXPECT_DOUBLE_EQ(g.dlg.ResultPosition(), c.position) << c.direction << " " << c.below;
  }
}

// All y values equal the threshold of 4, so a strict comparison in either direction would pass no
// point and find nothing.
TEST(PlotGraphThreshold, BothComparisonsIncludeTheThreshold) {
  for (bool below : {false, true}) {
    Graph g;
    g.Fill({{1, 4}, {2, 4}, {3, 4}});
    g.dlg.SetThresholdParams(below, PLOT_SWEEP_LEFT_TO_RIGHT, 2, 4, 1.0);
    g.dlg.EvaluateThreshold();
    EXPECT_TRUE(g.dlg.IsFound()) << below;
    EXPECT_DOUBLE_EQ(g.dlg.ResultFraction(), 1.0);
  }
}

TEST(PlotGraphThreshold, NoSamplesOrANegativeCountFindsNothingAndClearsTheResult) {
  for (int minSamples : {0, -3}) {
    Graph g;
    g.Fill({{1, 9}, {2, 9}, {3, 9}});
    g.dlg.SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, 1, 4, 0.5);
    g.dlg.EvaluateThreshold();
    // The first run must succeed, otherwise the zeros checked after the second run could be left
    // from the start and would not show that the old result was cleared.
    ASSERT_TRUE(g.dlg.IsFound());
    g.dlg.SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, minSamples, 4, 0.5);
    g.dlg.EvaluateThreshold();
    EXPECT_FALSE(g.dlg.IsFound()) << minSamples;
    EXPECT_EQ(g.dlg.ResultPosition(), 0);
    EXPECT_EQ(g.dlg.ResultFraction(), 0);
  }
}

// Limits are the range times the scale, cut towards zero: 1.25 × 10 = 12.5 gives 12, 99.9 gives
// 99, and -0.5 gives 0 where rounding down would give -1.
TEST(PlotGraphSliders, LimitsAndPositionsComeFromTheScaledRanges) {
  Graph g;
  g.Fill({{1.25, -0.5}, {9.99, 37.9}});
  g.dlg.ComputeDataRange();
  g.dlg.SetSliderScale(10, 1);
  g.dlg.UpdateSliders();
  for (PlotSlider s : {PlotSlider::kMinX, PlotSlider::kMaxX}) {
    EXPECT_EQ(g.window.sliders[s].minimum, 12);
    EXPECT_EQ(g.window.sliders[s].maximum, 99);
  }
  EXPECT_EQ(g.window.sliders[PlotSlider::kMinX].value, 12);
  EXPECT_EQ(g.window.sliders[PlotSlider::kMaxX].value, 99);
  EXPECT_EQ(g.window.sliders[PlotSlider::kMinY].minimum, 0);
  EXPECT_EQ(g.window.sliders[PlotSlider::kMaxY].maximum, 37);
}

TEST(PlotGraphSliders, OnlyXSliderValuesAreTruncated) {
  Graph g;
  g.dlg.SetSliderScale(10, 1);
  g.window.sliders[PlotSlider::kMinX].value = 37.9;
  // The maxima stand well above the minima, so the handlers do not pull a minimum back and the
  // test sees the conversion alone: 37.9 is cut to 37 and divided by 10 for x, but kept whole for
  // y.
  g.window.sliders[PlotSlider::kMaxX].value = 80;
  g.window.sliders[PlotSlider::kMinY].value = 37.9;
  g.window.sliders[PlotSlider::kMaxY].value = 80;
  g.dlg.OnSliderMinX();
  g.dlg.OnSliderMinY();
  EXPECT_DOUBLE_EQ(g.dlg.MinX(), 3.7);
  EXPECT_DOUBLE_EQ(g.dlg.MinY(), 37.9);
  EXPECT_EQ(g.window.redraws, 2);
}

// The slider being handled gives way to the other one, and the bound is computed from the
// corrected value: 60 is lowered to 50, and 50 / 10 = 5. For y, 9 is lowered to 4, and 4 / 2 = 2.
TEST(PlotGraphSliders, AMinimumAboveTheMaximumIsPulledBack) {
  Graph g;
  g.dlg.SetSliderScale(10, 2);
  g.window.sliders[PlotSlider::kMinX].value = 60;
  g.window.sliders[PlotSlider::kMaxX].value = 50;
  g.dlg.OnSliderMinX();
  EXPECT_EQ(g.window.sliders[PlotSlider::kMinX].value, 50);
  EXPECT_DOUBLE_EQ(g.dlg.MinX(), 5);
  // Writing the fake's value runs no handler, so the minimum can stand above the maximum of 50
  // until OnSliderMaxX is called.
  g.window.sliders[PlotSlider::kMinX].value = 70;
  g.dlg.OnSliderMaxX();  // the maximum's handler moves the maximum up to the minimum
  EXPECT_EQ(g.window.sliders[PlotSlider::kMaxX].value, 70);
  EXPECT_DOUBLE_EQ(g.dlg.MaxX(), 7);
  g.window.sliders[PlotSlider::kMinY].value = 9;
  g.window.sliders[PlotSlider::kMaxY].value = 4;
  g.dlg.OnSliderMinY();
  EXPECT_EQ(g.window.sliders[PlotSlider::kMinY].value, 4);
  EXPECT_DOUBLE_EQ(g.dlg.MinY(), 2);
}

TEST(PlotGraphControls, ThresholdFieldsAndCheckBoxesShowAndFeedTheAnalysis) {
  Graph g;
  g.Fill({{1, 1}, {2, 3}, {3, 3}, {4, 3}});
  g.dlg.SetAxisNames("Mag", "SNR");
  EXPECT_EQ(g.window.title, "Plot: SNR vs Mag");
  // The fraction is kept as 0 to 1 but shown and read as a percentage, so 0.96 appears as 96.
  g.dlg.SetThresholdParams(true, PLOT_SWEEP_DOWN_TO_UP, 25, 2.5, 0.96);
  g.dlg.UpdateThresholdControls();
  EXPECT_EQ(g.window.fields[PlotField::kThreshold], "2.500000");
  EXPECT_EQ(g.window.fields[PlotField::kMinSamples], "25");
  EXPECT_EQ(g.window.fields[PlotField::kMinPctSatisfyThreshold], "96.000000");
  EXPECT_FALSE(g.window.checks[PlotCheck::kAbove]);
  EXPECT_TRUE(g.window.checks[PlotCheck::kBelow]);
  EXPECT_TRUE(g.window.checks[PlotCheck::kDownToUp]);
  EXPECT_FALSE(g.window.checks[PlotCheck::kUpToDown]);

  // Check boxes change the parameters but do not run the analysis.
  g.dlg.OnChkAbove();
  // Directions exclude each other: choosing one has to clear the box of the direction set before.
  g.dlg.OnChkLeftToRight();
  EXPECT_FALSE(g.dlg.IsBelow());
  EXPECT_EQ(g.dlg.Direction(), PLOT_SWEEP_LEFT_TO_RIGHT);
  EXPECT_TRUE(g.window.checks[PlotCheck::kAbove]);
  EXPECT_TRUE(g.window.checks[PlotCheck::kLeftToRight]);
  EXPECT_FALSE(g.window.checks[PlotCheck::kDownToUp]);
  EXPECT_FALSE(g.dlg.IsFound());

  // Update reads the fields (a decimal comma counts) and runs it.
  g.window.fields[PlotField::kThreshold] = " 2,5";
  g.window.fields[PlotField::kMinSamples] = "2";
  g.window.fields[PlotField::kMinPctSatisfyThreshold] = "100";
  // Earlier calls may have redrawn already, so the count is compared with this starting value.
  const int redraws = g.window.redraws;
  g.dlg.OnUpdate();
  EXPECT_DOUBLE_EQ(g.dlg.Threshold(), 2.5);
  EXPECT_EQ(g.dlg.MinSamples(), 2);
  EXPECT_DOUBLE_EQ(g.dlg.MinFraction(), 1.0);
  EXPECT_TRUE(g.dlg.IsFound());
  // The point at x = 1 has y = 1 and fails; the window from x = 2 holds three points with y = 3,
  // all above 2.5.
  EXPECT_DOUBLE_EQ(g.dlg.ResultPosition(), 2);
  EXPECT_EQ(g.window.redraws, redraws + 1);

  // Unreadable text gives a threshold of 0, which all four points reach. That nothing is found
  // therefore comes from the unreadable sample count.
  g.window.fields[PlotField::kThreshold] = "abc";
  g.window.fields[PlotField::kMinSamples] = "x";
  g.dlg.OnUpdate();
  EXPECT_EQ(g.dlg.Threshold(), 0);
  EXPECT_FALSE(g.dlg.IsFound());
}

TEST(PlotGraphControls, LongAxisNamesAreCutTo255Characters) {
  Graph g;
  const std::string longName(300, 'x');
  g.dlg.SetAxisNames(longName.c_str(), "Y");
  EXPECT_EQ(g.dlg.XName().size(), 255u);
}
