// The light-curve plot's layout, ticks, tick labels, read-out, rubber-band selection, markers and
// point symbols, with fixed text metrics (6 pixels a character, 10 a line) so that every position
// follows by hand from the layout rules.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/photometry_entry.h"
#include "lightcurve/photometry_set.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/draw_context.h"
#include "ui/plot_symbol_set.h"
#include "../ui/surface_probe.h"

namespace {

void FixedMetrics(const CFont&, const std::string& text, double* width, double* height) {
  size_t longest = 0, current = 0, lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  *width = 6.0 * static_cast<double>(longest);
  *height = 10.0 * static_cast<double>(lines);
}

class SizedView : public LightcurveCtrlView {
 public:
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void RedrawView() override {}
  bool SaveViewToPng(const std::string&) override { return false; }
  void UpdateLegendMenu() override { ++legendMenuUpdates; }
  int legendMenuUpdates = 0;
  int width = 400;
  int height = 300;
};

// The light-curve window the plot reads its settings from, when the test gives one.
class SettingsHost : public LightcurveCtrlHost, public LightcurveHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override { return dlg.get(); }
  void ShowLegendOptions() override { ++legendOptions; }
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  LightcurvePeriodSearch* GetPeriodSearch() override { return nullptr; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return nullptr; }
  void ShowWindowByName(const char*) override {}
  void CloseLightcurve() override {}
  // A window whose graph settings file holds these settings.
  void OpenWindow(const LC_GRAPH_SETTINGS& graph) {
    ASSERT_TRUE(SaveGraphSettings(graph));
    dlg = std::make_unique<CLightcurveDlg>(*this);
    dlg->InitWindow(nullptr);
  }
  std::unique_ptr<CLightcurveDlg> dlg;
  int legendOptions = 0;
};


class LightcurveCtrlAxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctrl_.SetView(&view_);
    ctrl_.SetHost(&host_);
    ctrl_.SetTextMeasure(FixedMetrics);
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(250);
    ctrl_.SetYMin(10.0);
    ctrl_.SetYMax(11.0);
    // One set, so that the legend has its title line "Year: 2024".
    ctrl_.AddEntry(&set1_, 1, 1, 2460374.754959491, 2460376.406938658);
  }
  // Two paints: the label width of one paint follows the ticks of the one before.
  void Settle() {
    Paint();
    Paint();
  }
  void Paint() {
    surface_ = uitest::WhiteSurface(view_.width, view_.height);
    cairo_t* cr = cairo_create(surface_.Handle());
    {
      ScopedDrawContext current(cr);
      ctrl_.OnPaint();
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_.Handle());
  }
  void Pixel(double x, double y, int* column, int* row) const {
    double c = 0, r = 0;
    ctrl_.DataToView(x, y, &c, &r);
    *column = static_cast<int>(c);
    *row = static_cast<int>(r);
  }
  LC_POINT Point(double time, double magnitude, PHOTOMETRY_SET* set) const {
    LC_POINT p;
    p.time = time;
    p.magnitude = magnitude;
    p.set = set;
    return p;
  }
  static std::vector<std::string> Texts(const std::vector<LC_TICK_LABEL>& labels) {
    std::vector<std::string> texts;
    for (const LC_TICK_LABEL& l : labels) texts.push_back(l.text);
    return texts;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  SizedView view_;
  SettingsHost host_;
  PHOTOMETRY_SET set1_ = testsupport::NumberedTestSet(1);
  CLightcurveCtrl ctrl_;
  ImageSurface surface_{1, 1};
};

TEST_F(LightcurveCtrlAxesTest, PlotRectangleLegendAndTicksFollowTheTextMetrics) {
  Settle();
  const LC_PLOT_CONTEXT& c = ctrl_.Context();
  // Left: caption 10 + label width 36 (" 10.50", the format "% 4.2f") + 20; top: title 10 + 20; bottom: 300 - 25 - caption
  // 10 - label 10 (no notes); right: legend "Year: 2024" 60 + 42 = 102 wide, 400 - 20 - 102 - 20.
  EXPECT_EQ(c.plotLeft, 66);
  EXPECT_EQ(c.plotTop, 30);
  EXPECT_EQ(c.plotBottom, 255);
  EXPECT_EQ(ctrl_.Legend().Width(), 102);
  EXPECT_EQ(c.plotRight, 258);
  int l = 0, t = 0, r = 0, b = 0;
  ctrl_.Legend().GetRect(&l, &t, &r, &b);
  EXPECT_EQ(l, 278);
  EXPECT_EQ(r, 380);
  EXPECT_EQ(t, 30);
  EXPECT_EQ(b, 255);

  // Vertical: (225 - 10 - 10) / 20 = 10 steps of 0.1, 11 ticks, shown 10.5 -+ 0.55; rows from 30 to
  // 255 - 5 - 10 = 240.
  EXPECT_EQ(ctrl_.GetYTickCount(), 11);
  EXPECT_NEAR(ctrl_.GetYTickStep(), 0.1, 1e-12);
  EXPECT_NEAR(ctrl_.GetYShownMin(), 9.95, 1e-12);
  EXPECT_NEAR(ctrl_.GetYShownMax(), 11.05, 1e-12);
  const std::vector<LC_TICK_LABEL> y = ctrl_.YTickLabels();
  EXPECT_EQ(Texts(y), (std::vector<std::string>{" 10.50", " 10.40", " 10.60", " 10.30", " 10.70", " 10.20", " 10.80",
                                                " 10.10", " 10.90", " 10.00", " 11.00"}));
  // 10.5 at 30 + 210 x 0.55 / 1.1; 10.0 at 30 + 210 x 0.05 / 1.1 = 39.5; 11.0 at 230.5; all right-
  // aligned 5 pixels left of the plot.
  EXPECT_EQ(y[0].y, 135);
  EXPECT_EQ(y[9].y, 39);
  EXPECT_EQ(y[10].y, 230);
  EXPECT_EQ(y[0].x, 61);

  // Horizontal: labels "0.00" and "250.00" (36 wide): (192 - 36) / 72 + 1 = 3 ticks, 125 apart, on
  // columns 84 ... 240, each label centred on its tick, 5 pixels below the plot.
  EXPECT_EQ(ctrl_.GetXPixelMin(), 84);
  EXPECT_EQ(ctrl_.GetXPixelMax(), 240);
  const std::vector<LC_TICK_LABEL> x = ctrl_.XTickLabels();
  EXPECT_EQ(Texts(x), (std::vector<std::string>{"0.00", "125.00", "250.00"}));
  ASSERT_EQ(x.size(), 3u);
  EXPECT_EQ(x[0].x, 66);
  EXPECT_EQ(x[1].x, 144);
  EXPECT_EQ(x[2].x, 222);
  EXPECT_EQ(x[2].y, 260);

  // The tick marks are drawn: the middle vertical tick at row 135 + 5 and the middle horizontal one
  // at column 162, inside the plot's left and bottom edges; ticks are 19 rows apart.
  EXPECT_FALSE(uitest::IsWhite(surface_.PixelAt(70, 140)));
  EXPECT_FALSE(uitest::IsWhite(surface_.PixelAt(162, 250)));
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(70, 147))) << "between ticks";
}

TEST_F(LightcurveCtrlAxesTest, HorizontalLabelsOfARawPlotInHoursAndCentredMagnitudes) {
  // Half a day after t0, labelled in hours as (t - t0) x 24.
  ctrl_.SetXMin(2460000.3);
  ctrl_.SetXMax(2460000.8);
  ctrl_.SetXLabelOffset(-2460000.3);
  ctrl_.SetXLabelScale(24);
  Settle();
  EXPECT_EQ(Texts(ctrl_.XTickLabels()), (std::vector<std::string>{"0.00", "6.00", "12.00"}));

  // Without centring, a tick that lands a rounding error below zero (-1.2 + 4 x 0.3) reads 0.
  ctrl_.SetYMin(-2.7);
  ctrl_.SetYMax(0.3);
  Settle();
  EXPECT_EQ(Texts(ctrl_.YTickLabels()), (std::vector<std::string>{"-1.20", "-1.50", "-0.90", "-1.80", "-0.60", "-2.10",
                                                                  "-0.30", "-2.40", " 0.00", "-2.70", " 0.30"}));

  struct Case {
    int viewHeight;
    std::vector<std::string> labels;
  };
  // An even step count keeps its 11 ticks; an odd one (195 / 20 = 9 steps) shows 9, each a ninth.
  const Case cases[] = {
      {300, {" 0.00", "-0.10", " 0.10", "-0.20", " 0.20", "-0.30", " 0.30", "-0.40", " 0.40", "-0.50", " 0.50"}},
      {290, {" 0.00", "-0.11", " 0.11", "-0.22", " 0.22", "-0.33", " 0.33", "-0.44", " 0.44"}},
  };
  ctrl_.SetCenterZero(true);
  // A middle that is no exact binary fraction: its label still reads 0.
  ctrl_.SetYMin(0.1);
  ctrl_.SetYMax(1.1);
  for (const Case& c : cases) {
    view_.height = c.viewHeight;
    Settle();
    EXPECT_EQ(Texts(ctrl_.YTickLabels()), c.labels) << c.viewHeight;
  }
  EXPECT_NEAR(ctrl_.GetYShownMin(), 0.1, 1e-12) << "nine steps of a ninth";
  EXPECT_NEAR(ctrl_.GetYShownMax(), 1.1, 1e-12);

  // The empty plot's ranges of 0 to 0 map every value to the top row.
  ctrl_.SetCenterZero(false);
  for (auto set : {&CLightcurveCtrl::SetXMin, &CLightcurveCtrl::SetXMax, &CLightcurveCtrl::SetYMin,
                   &CLightcurveCtrl::SetYMax}) {
    (ctrl_.*set)(0.0);
  }
  ctrl_.SetXLabelOffset(0);
  ctrl_.SetXLabelScale(1);
  Settle();
  for (const LC_TICK_LABEL& label : ctrl_.YTickLabels()) {
    EXPECT_EQ(label.text, " 0.00");
    EXPECT_EQ(label.y, ctrl_.Context().plotTop);
  }
  for (const LC_TICK_LABEL& label : ctrl_.XTickLabels()) EXPECT_EQ(label.text, "0.00");
}

TEST_F(LightcurveCtrlAxesTest, RubberBandSelectsHalfALabelBelowTheSymbolsAndShowsTheReadout) {
  Settle();
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  Pixel(100, 10.5, &c1, &r1);
  Pixel(180, 10.8, &c2, &r2);
  ctrl_.GetPoints() = {Point(100, 10.5, &set1_), Point(180, 10.8, &set1_)};
  auto click = [&](int x, int y, bool shift) {
    ctrl_.OnMouseDown(x, y);
    ctrl_.OnMouseUp(x, y, shift);
  };
  auto selected = [&] {
    return std::vector<int>{ctrl_.GetPoints()[0].selected, ctrl_.GetPoints()[1].selected};
  };
  // The symbol is drawn 5 pixels (half a label) below its data row: a click within 3 pixels of the
  // data row selects, one on the drawn symbol does not.
  click(c1 + 1, r1 + 2, false);
  EXPECT_EQ(selected(), (std::vector<int>{1, 0}));
  click(c2, r2 + 5, false);
  EXPECT_EQ(selected(), (std::vector<int>{0, 0}));
  click(c2 - 2, r2 - 2, false);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
  click(c1, r1, true);
  EXPECT_EQ(selected(), (std::vector<int>{1, 1})) << "shift keeps the others";
  click(c1 + 40, r1, true);
  EXPECT_EQ(selected(), (std::vector<int>{0, 0})) << "an empty click clears even with shift";

  // A dragged band over both; outside the plot a press starts none.
  ctrl_.OnMouseDown(c1 - 5, r1 - 5);
  ctrl_.OnMouseMove(c2 + 5, r2 + 5);
  EXPECT_TRUE(ctrl_.IsSelecting());
  ctrl_.OnMouseUp(c2 + 5, r2 + 5, false);
  EXPECT_EQ(selected(), (std::vector<int>{1, 1}));
  ctrl_.OnMouseDown(20, 20);
  EXPECT_FALSE(ctrl_.IsSelecting());
  ctrl_.OnMouseUp(20, 20, false);

  // Read-out of a phased plot in hours: a phase span of 81 of 168 pixels (labels "0.00" and "1.00"
  // leave columns 78 ... 246) times 24 x 0.25 days; 21 of 210 rows of a 1.1 mag range.
  ctrl_.SetPlotType(1);
  ctrl_.SetPeriod(0.25);
  ctrl_.SetXMin(0);
  ctrl_.SetXMax(1);
  Paint();
  ctrl_.OnMouseDown(100, 100);
  ctrl_.OnMouseMove(181, 121);
  EXPECT_EQ(ctrl_.ReadoutText(), "2.89286 hrs\r\n0.11000 mag");
  Paint();
  // The box right of the band is black with white text.
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(190, 102), 0, 0, 0));
  ctrl_.OnMouseUp(181, 121, false);
}

TEST_F(LightcurveCtrlAxesTest, PointsSelectedByTheirEntriesAndTheMarkerNearestAPlannerTime) {
  PHOTOMETRY_ENTRY a, b, c;
  ctrl_.GetPoints() = {Point(50, 10.2, &set1_), Point(100, 10.4, &set1_), Point(150, 10.6, &set1_)};
  ctrl_.GetPoints()[0].entries = {&a};
  ctrl_.GetPoints()[1].entries = {&b, &c};  // a combined point
  ctrl_.GetPoints()[2].selected = 1;
  ctrl_.SelectPointsWithEntries({&c});
  EXPECT_EQ(ctrl_.GetPoints()[0].selected, 0);
  EXPECT_EQ(ctrl_.GetPoints()[1].selected, 1);
  EXPECT_EQ(ctrl_.GetPoints()[2].selected, 0) << "the others are cleared";

  // Markers at JD 2460000.5, .6 and .7; the planner's time is 2460000.62 in UNIX seconds.
  ctrl_.GetPoints().clear();
  ctrl_.SetXMin(2460000.4);
  ctrl_.SetXMax(2460000.8);
  ctrl_.SetMarkers({2460000.5, 2460000.6, 2460000.7});
  ctrl_.SelectNearestMarker((2460000.62 - 2440587.5) * 86400.0);
  ASSERT_EQ(ctrl_.GetMarkers().size(), 3u);
  EXPECT_FALSE(ctrl_.GetMarkers()[0].selected);
  EXPECT_TRUE(ctrl_.GetMarkers()[1].selected);
  EXPECT_FALSE(ctrl_.GetMarkers()[2].selected);
  Settle();
  const int row = (ctrl_.Context().plotTop + ctrl_.Context().plotBottom) / 2;
  int selectedColumn = 0, otherColumn = 0, ignored = 0;
  Pixel(2460000.6, 0, &selectedColumn, &ignored);
  Pixel(2460000.5, 0, &otherColumn, &ignored);
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(selectedColumn, row), 255, 0, 0)) << "a red circle";
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(otherColumn, row), 0, 0, 0)) << "a black square";
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(otherColumn + 5, row)));
}

TEST_F(LightcurveCtrlAxesTest, SymbolsByStyleSymbolMapAndTheSelectionRing) {
  // Dots of the plain style, sprites of the two sheets; pictures of a patch round one point.
  Settle();
  int column = 0, row = 0;
  Pixel(125, 10.5 + 0.05, &column, &row);
  row += ctrl_.HalfLabelHeight();
  auto patch = [&](int32_t setNumber, bool selected) {
    PHOTOMETRY_SET set = testsupport::NumberedTestSet(setNumber);
    ctrl_.GetPoints() = {Point(125, 10.55, &set)};
    ctrl_.GetPoints()[0].selected = selected ? 1 : 0;
    Paint();
    std::vector<uint32_t> pixels;
    int red = 0;
    for (int y = row - 8; y <= row + 8; ++y) {
      for (int x = column - 8; x <= column + 8; ++x) {
        const SurfacePixel p = surface_.PixelAt(x, y);
        pixels.push_back(static_cast<uint32_t>(p.red) << 16 | static_cast<uint32_t>(p.green) << 8 | p.blue);
        if (p.red > 180 && p.green < 80 && p.blue < 80) ++red;
      }
    }
    return std::make_pair(pixels, red);
  };
  const auto classic1 = patch(1, false);
  const auto classic13 = patch(13, false);
  EXPECT_NE(classic1.first, classic13.first) << "sets have their own sprites";
  ctrl_.SetStyle(1, true);
  EXPECT_NE(patch(1, false).first, classic1.first) << "the outlined sheet";
  ctrl_.SetStyle(2, true);
  const auto plain = patch(1, false);
  // Size 5 in the plain style: the square (column - 1, row - 1) ... (column + 1, row + 1).
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(column, row), 0, 0, 0));
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(column + 3, row)));
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(column, row - 3)));
  EXPECT_EQ(patch(13, false).first, plain.first) << "every set the same dot";
  for (uint32_t style : {0u, 1u, 2u}) {
    ctrl_.SetStyle(style, true);
    EXPECT_GT(patch(1, true).second, patch(1, false).second + 8) << "a red ring in style " << style;
  }

  // Symbol map 2 shifts the sprite numbers by 12: set 1 is drawn with the sprite of set 13.
  LC_GRAPH_SETTINGS graph;
  graph.nLegendFlags = 1u << 4;
  host_.OpenWindow(graph);
  ctrl_.SetStyle(0, true);
  EXPECT_EQ(patch(1, false).first, classic13.first);
  EXPECT_EQ(alerts_.Count(), 0u) << "both sheets load";
}

TEST_F(LightcurveCtrlAxesTest, ErrorBarsTakeTheColourOfTheirSpriteAndAreBlackInThePlainStyle) {
  // The nine symbol colours (red, green, blue) of the sprite colour slots.
  const int kSlotColours[9][3] = {{128, 0, 0},   {0, 128, 0},   {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
                                  {128, 128, 128}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
  Settle();
  int column = 0, row = 0;
  Pixel(125, 10.55, &column, &row);
  // Well above the symbol, half-way to the bar's upper end.
  const int probe = row + ctrl_.HalfLabelHeight() - 12;
  for (const auto& [style, setNumber] : {std::pair{0u, 1}, std::pair{0u, 2}, std::pair{1u, 5}, std::pair{2u, 1}}) {
    PHOTOMETRY_SET set = testsupport::NumberedTestSet(setNumber);
    LC_POINT p = Point(125, 10.55, &set);
    p.magError = 0.6;
    ctrl_.GetPoints() = {p};
    ctrl_.SetStyle(style, true);
    Paint();
    const int* expected = style == 2 ? kSlotColours[8] : kSlotColours[GetPlotSlot(static_cast<int>(style), setNumber)];
    // The bar covers its column and the one before it; the inked one is the colour over white.
    SurfacePixel darkest = surface_.PixelAt(column, probe);
    for (int x : {column - 1, column}) {
      const SurfacePixel q = surface_.PixelAt(x, probe);
      if (q.red + q.green + q.blue < darkest.red + darkest.green + darkest.blue) darkest = q;
    }
    const int got[3] = {darkest.red, darkest.green, darkest.blue};
    ASSERT_FALSE(uitest::IsWhite(darkest)) << style << "/" << setNumber;
    // One coverage for all three channels: (255 - got) / (255 - expected) alike, white stays white.
    double coverage = -1;
    for (int k = 0; k < 3; ++k) {
      if (expected[k] == 255) {
        EXPECT_GE(got[k], 250) << style << "/" << setNumber << " channel " << k;
        continue;
      }
      const double a = (255.0 - got[k]) / (255.0 - expected[k]);
      if (coverage < 0) coverage = a;
      EXPECT_NEAR(a, coverage, 0.03) << style << "/" << setNumber << " channel " << k;
    }
    ctrl_.GetPoints().clear();
  }
}

TEST(LightcurveLegendTextTest, DateLabelsByStyleAndOrdinals) {
  LC_LEGEND_ENTRY e;
  e.setNumber = 3;
  e.startYear = 2024, e.startMonth = 3, e.startDay = 5, e.startHour = 6, e.startMinute = 7, e.startSecond = 8;
  e.endYear = 2024, e.endMonth = 3, e.endDay = 6, e.endHour = 21, e.endMinute = 45, e.endSecond = 59;
  struct Case {
    int style;
    bool number, ut, shortLabels;
    const char* label;
  };
  // The largest set number is 12: the number takes two places.
  const Case cases[] = {
      {0, true, false, false, " 3 2024/03/05"},
      {1, true, false, false, " 3 03/05"},
      {2, true, false, false, " 3 06:07"},
      {3, true, false, false, " 3 06:07:08"},
      {4, true, false, false, " 3 03/05 06:07"},
      {5, true, false, false, " 3 03/05 06:07 - 03/06 21:45"},
      {6, true, false, false, " 3 06:07 - 21:45"},
      {7, true, false, false, " 3 06:07:08 - 21:45:59"},
      {8, true, false, false, " 3 "},
      {0, true, true, false, " 3 2024/03/05 UT"},
      {0, false, true, false, "2024/03/05 UT"},
      {5, true, true, true, " 3"},
  };
  for (const Case& c : cases) {
    SETTINGS_LIGHTCURVE_LEGEND options;
    options.labelStyle = c.style;
    options.includeSetNumber = c.number ? 1 : 0;
    options.appendUt = c.ut ? 1 : 0;
    EXPECT_EQ(FormatLegendDateLabel(e, options, c.shortLabels, 12), c.label) << c.style;
  }
  const std::pair<int, const char*> orders[] = {{1, "1st Order"},   {2, "2nd Order"},   {3, "3rd Order"},
                                                {4, "4th Order"},   {11, "11st Order"}, {12, "12nd Order"},
                                                {13, "13rd Order"}, {20, "20th Order"}};
  for (const auto& [order, text] : orders) EXPECT_EQ(FormatOrdinalOrder(order), text);
}

TEST(LightcurveLegendTextTest, EntriesTakeTheirCalendarPartsAndTheTitleItsYears) {
  CLightcurveCtrl ctrl;
  PHOTOMETRY_SET a = testsupport::NumberedTestSet(3), b = testsupport::NumberedTestSet(12);
  // 2024-03-05 06:07:08.5 to 2024-03-06 21:45:59.5 UTC (Python's datetime).
  ctrl.AddEntry(&a, 3, 3, 2460374.754959491, 2460376.406938658);
  const LC_LEGEND_ENTRY& e = ctrl.LegendEntries()[0];
  EXPECT_EQ((std::vector<int>{e.startYear, e.startMonth, e.startDay, e.startHour, e.startMinute, e.startSecond}),
            (std::vector<int>{2024, 3, 5, 6, 7, 8}));
  EXPECT_EQ((std::vector<int>{e.endYear, e.endMonth, e.endDay, e.endHour, e.endMinute, e.endSecond}),
            (std::vector<int>{2024, 3, 6, 21, 45, 59}));
  EXPECT_EQ(ctrl.Legend().HeaderText(0), "Year: 2024");
  // 2023-12-31 23:59:30.5.
  ctrl.AddEntry(&b, 12, 12, 2460310.499658565, 2460310.499658565);
  EXPECT_EQ(ctrl.Legend().HeaderText(0), "Yr: 2023/2024");
  EXPECT_EQ(ctrl.Legend().HeaderText(3), "MPC Code");
}

}  // namespace
