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
#include "lightcurve/photo_measurements_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "photometry_dlg_test_host.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/draw_context.h"
#include "ui/plot_symbol_set.h"
#include "../orbits/planner_fields_view.h"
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
  void SetViewCursor(LcCursor c) override { cursor = c; }
  LcCursor cursor = LcCursor::kDefault;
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
  void ShowDlgSessionPlanner() override { ++plannerShown; }
  CPhotometryDlg* GetDlgPhotometry() override { return photometry; }
  LightcurvePeriodSearch* GetPeriodSearch() override { return nullptr; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return nullptr; }
  CPeriodogramDlg* GetDlgPeriodogram() override { return nullptr; }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return measurements; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return planner; }
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) override {
    viewed.emplace_back(&observation, reference);
  }
  void ShowWindowByName(const char*) override {}
  void CloseLightcurve() override {}
  // A window whose graph settings file holds these settings.
  void OpenWindow(const LC_GRAPH_SETTINGS& graph) {
    ASSERT_TRUE(SaveGraphSettings(graph));
    dlg = std::make_unique<CLightcurveDlg>(*this);
    dlg->InitWindow(nullptr);
  }
  std::unique_ptr<CLightcurveDlg> dlg;
  CSessionPlannerDlg* planner = nullptr;
  CPhotometryDlg* photometry = nullptr;
  CPhotoMeasurementsDlg* measurements = nullptr;
  std::vector<std::pair<const OBSERVATION_ENTRY*, const OBSERVATION_ENTRY*>> viewed;
  int legendOptions = 0;
  int plannerShown = 0;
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
    ctrl_.SetNotesText("");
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

TEST_F(LightcurveCtrlAxesTest, PlotTopAndBottomFollowTitleAndNotes) {
  struct Case {
    uint8_t title, notes;
    const char* text;
    int top, bottom;
  };
  // 300 high, caption 10, labels 10: without notes 300 - 25 - 10 - 10; with two lines of notes (20)
  // 300 - 45 - 10 - 20 - 10. The title's "test" is 10 high: top 30, hidden 40.
  const Case cases[] = {
      {1, 1, "", 30, 255},
      {0, 1, "", 40, 255},
      {1, 1, "Period: 2 h\r\nAmp: 0.1", 30, 215},
      {1, 0, "Period: 2 h\r\nAmp: 0.1", 30, 255},
  };
  for (const Case& c : cases) {
    LC_GRAPH_SETTINGS graph;
    graph.bDisplayTitle = c.title;
    graph.bDisplayNotes = c.notes;
    host_.OpenWindow(graph);
    ctrl_.SetNotesText(c.text);
    ctrl_.ReleaseResources();
    Settle();
    EXPECT_EQ(ctrl_.Context().plotTop, c.top) << int{c.title} << int{c.notes} << c.text;
    EXPECT_EQ(ctrl_.Context().plotBottom, c.bottom) << int{c.title} << int{c.notes} << c.text;
  }
}

TEST_F(LightcurveCtrlAxesTest, FixedVerticalRangeAndInterval) {
  struct Case {
    int viewHeight;
    uint8_t range, interval;
    double intervalValue;
    double shownMin, shownMax, step;
    int count;
  };
  // 4.00 mag about 12.01: 11 ticks in 300 rows (10 steps), 10 steps (9 + 1) in 290. A fixed range of
  // 0.8 shows a quarter of the span, 1 mag, about the middle rounded to 12.00; with an interval of
  // 0.25 four steps of it; one of 0.0001 would give 10000 ticks and is ignored; an interval alone
  // rounds the middle to its multiple (12.00) and spans 11 ticks of it.
  const Case cases[] = {
      {300, 0, 0, 0.05, 12.01 - 0.4 * 5.5, 12.01 + 0.4 * 5.5, 0.4, 11},
      {300, 1, 0, 0.05, 11.5, 12.5, 0.1, 11},
      {290, 1, 0, 0.05, 11.5, 12.5, 0.1, 11},
      {300, 1, 1, 0.25, 11.5, 12.5, 0.25, 4},
      {300, 1, 1, 0.0001, 12.01 - 0.4 * 5.5, 12.01 + 0.4 * 5.5, 0.4, 11},
      {300, 0, 1, 0.25, 12.0 - 0.25 * 5.5, 12.0 + 0.25 * 5.5, 0.25, 11},
  };
  ctrl_.SetYMin(10.01);
  ctrl_.SetYMax(14.01);
  for (const Case& c : cases) {
    LC_GRAPH_SETTINGS graph;
    graph.bFixedRange = c.range;
    graph.bFixedInterval = c.interval;
    graph.dRangeFixed = 0.8;
    graph.dIntervalFixed = c.intervalValue;
    host_.OpenWindow(graph);
    view_.height = c.viewHeight;
    Settle();
    const std::string label = std::to_string(c.viewHeight) + "/" + std::to_string(c.range) +
                              std::to_string(c.interval) + "/" + std::to_string(c.intervalValue);
    EXPECT_NEAR(ctrl_.GetYShownMin(), c.shownMin, 1e-9) << label;
    EXPECT_NEAR(ctrl_.GetYShownMax(), c.shownMax, 1e-9) << label;
    EXPECT_NEAR(ctrl_.GetYTickStep(), c.step, 1e-9) << label;
    EXPECT_EQ(ctrl_.GetYTickCount(), c.count) << label;
  }
  // The middle label of the 1 mag range reads its rounded middle.
  LC_GRAPH_SETTINGS graph;
  graph.bFixedRange = 1;
  host_.OpenWindow(graph);
  view_.height = 300;
  Settle();
  ASSERT_FALSE(ctrl_.YTickLabels().empty());
  EXPECT_EQ(ctrl_.YTickLabels()[0].text, " 12.00");
}

TEST_F(LightcurveCtrlAxesTest, FixedHorizontalIntervalUnlessTooManyTicksOrTooNarrowGaps) {
  struct Case {
    int viewWidth;
    double xMax, interval;
    size_t labels;
  };
  // Labels "0.00" ... "5000.00" are 42 wide. In 400 pixels the plot is 192 wide: 2 computed ticks,
  // the 150 pixels between the label centres hold 3 of 2500 days (75 apart) but not 6 of 1000 (30
  // apart, narrower than a label); 5001 of one day are too many. 100000 pixels wide, 2000 ticks of
  // a day fit (49 apart) and 2001 do not: the computed ones are used then.
  const Case cases[] = {
      {400, 5000, 2500, 3}, {400, 5000, 1000, 2}, {400, 5000, 1, 2}, {100000, 1999, 1, 2000}, {100000, 2000, 1, 1188},
  };
  for (const Case& c : cases) {
    LC_GRAPH_SETTINGS graph;
    graph.bHorzFixedInterval = 1;
    graph.dHorzFixedInterval = c.interval;
    graph.bHorzFixedIntervalPhase = 1;
    graph.dHorzFixedIntervalPhase = 1e-3;  // not for raw plots
    host_.OpenWindow(graph);
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(c.xMax);
    view_.width = c.viewWidth;
    ctrl_.MutableContext().viewWidth = c.viewWidth;
    ctrl_.UpdateLayout();
    ctrl_.UpdateLayout();
    const std::vector<LC_TICK_LABEL> labels = ctrl_.XTickLabels();
    EXPECT_EQ(labels.size(), c.labels) << c.viewWidth << "/" << c.xMax << "/" << c.interval;
    if (c.labels == 3) {
      EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0.00", "2500.00", "5000.00"}));
    }
  }
}

TEST_F(LightcurveCtrlAxesTest, JdLabelsCountFromTheWholeDayOfTheAxisStart) {
  host_.OpenWindow(LC_GRAPH_SETTINGS{});
  const LC_POINT earliest = Point(2460000.3, 10.5, &set1_);
  host_.dlg->GetPhotometryParam().leastTime = &earliest;
  // A raw plot of half a day labelled in hours from t0, as the window sets it.
  ctrl_.SetXMin(2460000.3);
  ctrl_.SetXMax(2460000.8);
  ctrl_.SetXLabelOffset(-2460000.3);
  ctrl_.SetXLabelScale(24);
  ctrl_.SetXAxisTitle("Hours");
  Settle();
  EXPECT_EQ(ctrl_.XCaptionText(), "Hours");
  EXPECT_EQ(Texts(ctrl_.XTickLabels()), (std::vector<std::string>{"0.00", "6.00", "12.00"}));
  // JD labels: "0.000" and "0.500" (30 wide) give (192 - 30) / 60 + 1 = 3 ticks a quarter day apart.
  ctrl_.SetJdLabels(true);
  Settle();
  EXPECT_EQ(ctrl_.XCaptionText(), "JD_UTC: 2460000 +");
  EXPECT_EQ(Texts(ctrl_.XTickLabels()), (std::vector<std::string>{"0.300", "0.550", "0.800"}));
  // Not in a phased plot of the window.
  host_.dlg->SetPlotType(1);
  Settle();
  EXPECT_EQ(ctrl_.XCaptionText(), "Hours");
  host_.dlg->GetPhotometryParam().leastTime = nullptr;
}

TEST(LightcurveElementTest, HandlesAreGrippedWithinFivePixelsAndDragsMoveTheirEdges) {
  // A box (100, 50) - (200, 90): handle 3 at (200, 70), handle 5 at (150, 90).
  struct Grip {
    int x, y, handle;
  };
  const Grip grips[] = {{205, 75, 3}, {206, 70, -1}, {200, 65, 3}, {200, 64, -1},
                        {155, 95, 5}, {150, 96, -1}, {95, 45, 0},  {94, 45, -1}};
  for (const Grip& g : grips) {
    EXPECT_EQ(CLightcurveElement::HitTestHandle(g.x, g.y, 100, 50, 200, 90), g.handle) << g.x << "," << g.y;
  }
  // In a box 4 pixels square every handle is near: the lowest number wins.
  EXPECT_EQ(CLightcurveElement::HitTestHandle(2, 2, 0, 0, 4, 4), 0);
  EXPECT_EQ(CLightcurveElement::HitTestHandle(4, 4, 0, 0, 4, 4), 0);

  // A drag by (7, -3) from each handle: left, top, right, bottom moved.
  const int offsets[10][4] = {{7, -3, 0, 0}, {0, -3, 0, 0}, {0, -3, 7, 0}, {0, 0, 7, 0}, {0, 0, 7, -3},
                              {0, 0, 0, -3}, {7, 0, 0, -3}, {7, 0, 0, 0}, {7, -3, 7, -3}, {0, 0, 0, 0}};
  const int handles[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
  for (int i = 0; i < 10; ++i) {
    int got[4] = {9, 9, 9, 9};
    CLightcurveElement::GetDragOffsets(true, handles[i], 57, 17, 50, 20, &got[0], &got[1], &got[2], &got[3]);
    EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(offsets[i], offsets[i] + 4)) << handles[i];
    CLightcurveElement::GetDragOffsets(false, handles[i], 57, 17, 50, 20, &got[0], &got[1], &got[2], &got[3]);
    EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{0, 0, 0, 0})) << "not dragging " << handles[i];
  }

  // The plot area's grips are its whole edges; corners first.
  struct Edge {
    int x, y, edge;
  };
  const Edge edges[] = {{103, 52, 0}, {160, 46, 1}, {204, 47, 2}, {196, 80, 3}, {205, 94, 4},
                        {120, 95, 5}, {96, 92, 6},  {104, 70, 7}, {150, 70, -1}, {150, 96, -1}};
  for (const Edge& e : edges) {
    EXPECT_EQ(CLightcurvePlotArea::HitTestEdge(e.x, e.y, 100, 50, 200, 90), e.edge) << e.x << "," << e.y;
  }
  // Opposite handles share a cursor.
  const LcCursor cursors[8] = {LcCursor::kResizeTopLeftBottomRight, LcCursor::kResizeTopBottom,
                               LcCursor::kResizeTopRightBottomLeft, LcCursor::kResizeLeftRight,
                               LcCursor::kResizeTopLeftBottomRight, LcCursor::kResizeTopBottom,
                               LcCursor::kResizeTopRightBottomLeft, LcCursor::kResizeLeftRight};
  for (int h = 0; h < 8; ++h) EXPECT_EQ(CLightcurveElement::HandleCursor(h), cursors[h]) << h;
}

using LightcurveElementsTest = LightcurveCtrlAxesTest;

TEST_F(LightcurveElementsTest, TitleIsCentredAndComposedFromCaptionAndObjectLabel) {
  // 601 wide, a title measured 101 wide: 300 - 50 ... 300 + 50, 10 below the top.
  ctrl_.SetTextMeasure([](const CFont& font, const std::string& text, double* w, double* h) {
    FixedMetrics(font, text, w, h);
    if (text.rfind("Raw Plot", 0) == 0) *w = 101;
  });
  ctrl_.SetTitleText("Raw Plot");
  view_.width = 601;
  Settle();
  int l = 0, t = 0, r = 0, b = 0;
  ctrl_.Title().GetRect(&l, &t, &r, &b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), (std::vector<int>{250, 10, 350, 20}));

  struct Case {
    uint32_t mode;
    const char* custom;
    uint8_t omit;
    const char* title;
  };
  const Case cases[] = {
      {1, "", 0, "Raw Plot"},
      {1, "433 Eros", 0, "Raw Plot: 433 Eros"},
      {1, "433 Eros", 1, "433 Eros"},
      {0, "433 Eros", 0, "Raw Plot: <Unnamed object>"},  // no photometry window
      {0, "433 Eros", 1, "<Unnamed object>"},
      {2, "433 Eros", 0, "Raw Plot"},
  };
  for (const Case& c : cases) {
    LC_GRAPH_SETTINGS graph;
    graph.nTitleMode = c.mode;
    std::snprintf(graph.szTitle, sizeof graph.szTitle, "%s", c.custom);
    graph.bOmitPlotType = c.omit;
    EXPECT_EQ(ctrl_.Title().ComposeTitle(graph), c.title) << c.mode << c.custom << int{c.omit};
  }
  // A caption is cut at 511 bytes.
  ctrl_.SetTitleText(std::string(600, 'x'));
  EXPECT_EQ(ctrl_.GetTitleText().size(), 511u);
}

TEST_F(LightcurveElementsTest, TitleHandleSevenMovesOnlyItsLeftEdgeAndTheTitleKeepsItsPlace) {
  // Title text 40 pixels high (its font of 30 points), so that its side handles stand clear of the
  // corners: "<MAIN TITLE>: <Unnamed object>" is 180 wide, 110 ... 290 from 10 to 50.
  LC_GRAPH_SETTINGS graph;
  graph.nSizeTitle = 30;
  host_.OpenWindow(graph);
  host_.dlg->GetPhotometryParam().leastTime = nullptr;
  ctrl_.SetTextMeasure([](const CFont& font, const std::string& text, double* w, double* h) {
    FixedMetrics(font, text, w, h);
    if (font.Font().has_value() && font.Font()->size == 30) *h = 40;
  });
  ctrl_.ReleaseResources();
  Settle();
  auto rect = [&] {
    int l = 0, t = 0, r = 0, b = 0;
    ctrl_.Title().GetRect(&l, &t, &r, &b);
    return std::vector<int>{l, t, r, b};
  };
  ASSERT_EQ(rect(), (std::vector<int>{110, 10, 290, 50}));
  // Before it is selected its handles are no grips: a press there moves the whole box.
  ctrl_.OnMouseMove(111, 30);
  EXPECT_EQ(view_.cursor, LcCursor::kMove);
  ctrl_.OnMouseDown(111, 30);
  ctrl_.OnMouseUp(111, 30, false);
  EXPECT_TRUE(ctrl_.Title().IsSelected());
  EXPECT_FALSE(ctrl_.Title().IsUserPlaced());
  ctrl_.OnMouseMove(111, 30);
  EXPECT_EQ(view_.cursor, LcCursor::kResizeLeftRight);
  ctrl_.OnMouseDown(111, 30);
  ctrl_.OnMouseMove(141, 36);
  ctrl_.OnMouseUp(141, 36, false);
  EXPECT_EQ(rect(), (std::vector<int>{140, 10, 290, 50}));
  EXPECT_TRUE(ctrl_.Title().IsUserPlaced());
  // Placed, the layout leaves it even once deselected.
  ctrl_.OnMouseDown(20, 290);
  ctrl_.OnMouseUp(20, 290, false);
  EXPECT_FALSE(ctrl_.Title().IsSelected());
  Settle();
  EXPECT_EQ(rect(), (std::vector<int>{140, 10, 290, 50}));
}

TEST_F(LightcurveElementsTest, LegendSelectsMovesAndResizesByItsHandlesAndHiddenItNeitherSelectsNorDeselects) {
  Settle();
  auto rect = [&] {
    int l = 0, t = 0, r = 0, b = 0;
    ctrl_.Legend().GetRect(&l, &t, &r, &b);
    return std::vector<int>{l, t, r, b};
  };
  auto drag = [&](int x0, int y0, int x1, int y1) {
    ctrl_.OnMouseMove(x0, y0);
    ctrl_.OnMouseDown(x0, y0);
    ctrl_.OnMouseMove(x1, y1);
    ctrl_.OnMouseUp(x1, y1, false);
  };
  ASSERT_EQ(rect(), (std::vector<int>{278, 30, 380, 255}));
  // Over the box: the move cursor; a click selects it without placing it.
  ctrl_.OnMouseMove(330, 100);
  EXPECT_EQ(view_.cursor, LcCursor::kMove);
  drag(330, 100, 330, 100);
  EXPECT_TRUE(ctrl_.Legend().IsSelected());
  EXPECT_FALSE(ctrl_.Legend().IsUserPlaced()) << "released without moving";
  // Handle 7 (left middle, 278, 142) moves only the left edge; the live rectangle follows the drag.
  ctrl_.OnMouseMove(279, 144);
  EXPECT_EQ(view_.cursor, LcCursor::kResizeLeftRight);
  ctrl_.OnMouseDown(279, 144);
  ctrl_.OnMouseMove(299, 150);
  EXPECT_EQ(rect(), (std::vector<int>{298, 30, 380, 255}));
  ctrl_.OnMouseUp(299, 150, false);
  EXPECT_EQ(rect(), (std::vector<int>{298, 30, 380, 255}));
  EXPECT_TRUE(ctrl_.Legend().IsUserPlaced());
  // Placed, it stays through the layouts; moved by its box into the data area, a press on it starts
  // no selection and selects no point under it.
  Settle();
  EXPECT_EQ(rect(), (std::vector<int>{298, 30, 380, 255}));
  drag(340, 100, 200, 90);
  EXPECT_EQ(rect(), (std::vector<int>{158, 20, 240, 245}));
  int c = 0, r = 0;
  Pixel(180, 10.5, &c, &r);
  ctrl_.GetPoints() = {Point(180, 10.5, &set1_)};
  ASSERT_TRUE(ctrl_.Legend().HitTest(c, r));
  ctrl_.OnMouseDown(c, r);
  EXPECT_FALSE(ctrl_.IsSelecting());
  ctrl_.OnMouseUp(c, r, false);
  EXPECT_EQ(ctrl_.GetPoints()[0].selected, 0);

  // Hidden, a press inside neither deselects it nor, once deselected, selects it.
  LC_GRAPH_SETTINGS graph;
  graph.bDisplayLegend = 0;
  host_.OpenWindow(graph);
  ctrl_.OnMouseDown(200, 100);
  ctrl_.OnMouseUp(200, 100, false);
  EXPECT_TRUE(ctrl_.Legend().IsSelected());
  host_.OpenWindow(LC_GRAPH_SETTINGS{});
  ctrl_.OnMouseDown(20, 280);  // empty space: deselects
  ctrl_.OnMouseUp(20, 280, false);
  EXPECT_FALSE(ctrl_.Legend().IsSelected());
  host_.OpenWindow(graph);
  ctrl_.OnMouseDown(200, 100);
  ctrl_.OnMouseUp(200, 100, false);
  EXPECT_FALSE(ctrl_.Legend().IsSelected());
}

TEST_F(LightcurveElementsTest, PlotAreaIsResizedByItsEdgesAndKeepsTheRectangleThroughLayouts) {
  Settle();
  const LC_PLOT_CONTEXT& c = ctrl_.Context();
  ASSERT_EQ(std::vector<int>({c.plotLeft, c.plotTop, c.plotRight, c.plotBottom}), (std::vector<int>{66, 30, 258, 255}));
  // The middle of the data area selects nothing and starts a selection.
  ctrl_.OnMouseDown(160, 140);
  EXPECT_FALSE(ctrl_.PlotArea().IsSelected());
  EXPECT_TRUE(ctrl_.IsSelecting());
  ctrl_.OnMouseUp(160, 140, false);
  // Over the right edge the left-right cursor, without taking the mouse.
  ctrl_.OnMouseMove(256, 100);
  EXPECT_EQ(view_.cursor, LcCursor::kResizeLeftRight);
  // The bottom edge 4 pixels off, anywhere along it, dragged 20 up: the data follow at once.
  ctrl_.OnMouseMove(120, 251);
  ctrl_.OnMouseDown(120, 251);
  EXPECT_TRUE(ctrl_.PlotArea().IsSelected());
  EXPECT_FALSE(ctrl_.IsSelecting());
  ctrl_.OnMouseMove(125, 231);
  EXPECT_EQ(c.plotBottom, 235);
  ctrl_.OnMouseUp(125, 231, false);
  Settle();
  EXPECT_EQ(std::vector<int>({c.plotLeft, c.plotTop, c.plotRight, c.plotBottom}), (std::vector<int>{66, 30, 258, 235}));
  EXPECT_TRUE(ctrl_.PlotArea().IsUserPlaced());
}

TEST_F(LightcurveElementsTest, APeriodogramOnlyRecordsTheMouse) {
  ctrl_.SetPeriodogramMode(true);
  ctrl_.GetPoints() = {Point(125, 10.5, &set1_)};
  Settle();
  const LC_PLOT_CONTEXT& c = ctrl_.Context();
  int column = 0, row = 0;
  Pixel(125, 10.5, &column, &row);
  // On the point, then on the data area's bottom edge: no selection, no box taken.
  for (const auto& [x, y] : {std::pair{column, row}, std::pair{(c.plotLeft + c.plotRight) / 2, c.plotBottom}}) {
    ctrl_.OnMouseMove(x, y);
    ctrl_.OnMouseDown(x, y);
    EXPECT_FALSE(ctrl_.IsSelecting());
    ctrl_.OnMouseMove(x + 30, y - 30);
    ctrl_.OnMouseUp(x + 30, y - 30, false);
    EXPECT_EQ(std::vector<int>({c.downX, c.downY, c.mouseX, c.mouseY}), (std::vector<int>{x, y, x + 30, y - 30}));
    EXPECT_FALSE(c.mouseDown);
  }
  EXPECT_EQ(ctrl_.GetPoints()[0].selected, 0);
  EXPECT_FALSE(ctrl_.PlotArea().IsSelected());
  EXPECT_EQ(view_.cursor, LcCursor::kDefault);
}

// The photometry window's rows go to the measurements table, as the program's host has them.
class RowsToTableHost : public lctest::PhoDlgTestHost {
 public:
  void ClearMeasurementRows() override { table->ClearTable(); }
  void AddMeasurementRow(PHOTOMETRY_ENTRY* entry) override { table->AddRow(entry); }
  void MeasurementRowsComplete() override { table->ReloadTable(); }
  CPhotoMeasurementsDlg* table = nullptr;
};

class RecordingTableView : public PhotoMeasurementsView {
 public:
  void RowsReloaded(const std::vector<std::vector<std::string>>&) override {}
  std::vector<int> SelectedRows() override { return selected; }
  void SelectRow(int row) override { selected = {row}; }
  void ClearSelection() override { selected.clear(); }
  void ArmDeferredSelection(int) override { ++armed; }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override { return std::nullopt; }
  void OpenInTextEditor(const std::string&) override {}
  std::vector<int> selected;
  int armed = 0;
};

class RecordingTableHost : public PhotoMeasurementsHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override { return photometry; }
  bool IsLightcurveOpen() override { return true; }
  void SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& points) override { echoes.push_back(points); }
  void RebuildLightcurve() override {}
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  CCompStarsActiveDlg* ShowCompStarsActive() override { return nullptr; }
  CPhotometryDlg* photometry = nullptr;
  std::vector<std::vector<PHOTOMETRY_ENTRY*>> echoes;
};

TEST_F(LightcurveCtrlAxesTest, AClickedPointShowsItsSetItsTableRowAndItsObservation) {
  RowsToTableHost photometryHost;
  CPhotometryDlg photometry(photometryHost);
  RecordingTableHost tableHost;
  RecordingTableView tableView;
  CPhotoMeasurementsDlg table(tableHost, tableView);
  photometryHost.table = &table;
  tableHost.photometry = &photometry;
  PHOTOMETRY_SET* first = testsupport::AddTestSet(photometry.Sets().Sets(), {2460000.1, 2460000.2});
  PHOTOMETRY_SET* second = testsupport::AddTestSet(photometry.Sets().Sets(), {2460000.5, 2460000.6, 2460000.7});
  photometry.SetCurrentSet(first);
  // Two of the second set's points carry observations, 1000 s apart.
  OBSERVATION_ENTRY observation{};
  observation.timeFirst = observation.timeLast = 1.0e9;
  second->entries[1]->observation = NewObservationCopy(observation);
  observation.timeFirst = observation.timeLast = 1.0e9 + 1000;
  second->entries[2]->observation = NewObservationCopy(observation);
  host_.photometry = &photometry;
  host_.measurements = &table;
  ctrl_.SetXMin(2460000.0);
  ctrl_.SetXMax(2460001.0);
  for (const PhotometryEntryPtr& e : second->entries) {
    ctrl_.GetPoints().push_back(Point(e->jd, 10.5, second));
    ctrl_.GetPoints().back().entries = {e.get()};
  }
  Settle();
  auto click = [&](double jd) {
    int column = 0, row = 0;
    Pixel(jd, 10.5, &column, &row);
    ctrl_.OnMouseDown(column, row);
    ctrl_.OnMouseUp(column, row, false);
  };

  // The middle point: its set becomes current, its row (1) is selected once the table's deferred
  // selection runs, without the table echoing it back; its observation goes to the viewer with the
  // current set's closest one, itself.
  click(2460000.6);
  EXPECT_EQ(photometry.GetCurrentSet(), second);
  ASSERT_EQ(tableView.armed, 1);
  table.OnDeferredSelection();
  EXPECT_EQ(tableView.selected, std::vector<int>{1});
  table.OnSelectionChanged();
  EXPECT_TRUE(tableHost.echoes.empty());
  ASSERT_EQ(host_.viewed.size(), 1u);
  EXPECT_EQ(host_.viewed[0].first, second->entries[1]->observation);
  EXPECT_EQ(host_.viewed[0].second, second->entries[1]->observation);
  // The first point has no observation: its row only.
  click(2460000.5);
  table.OnDeferredSelection();
  EXPECT_EQ(tableView.selected, std::vector<int>{0});
  EXPECT_EQ(host_.viewed.size(), 1u);
  // Without the measurements window nothing is handed over.
  host_.measurements = nullptr;
  click(2460000.7);
  EXPECT_EQ(tableView.armed, 2);
  EXPECT_EQ(host_.viewed.size(), 1u);
  host_.photometry = nullptr;
}

TEST_F(LightcurveCtrlAxesTest, OffsetsMoveTheSelectedPointsAndTheirEntriesOnlyWithTheWindowOpen) {
  PHOTOMETRY_ENTRY a{}, b{}, c{};
  ctrl_.GetPoints() = {Point(50, 10.2, &set1_), Point(100, 10.4, &set1_)};
  ctrl_.GetPoints()[0].entries = {&a, &b};
  ctrl_.GetPoints()[0].selected = 1;
  ctrl_.GetPoints()[1].entries = {&c};
  // Without the light-curve window nothing moves.
  ctrl_.ApplyMagOffset(true, true, true, false);
  EXPECT_EQ(a.magOffset, 0.0);
  EXPECT_EQ(ctrl_.GetPoints()[0].magnitude, 10.2);
  host_.OpenWindow(LC_GRAPH_SETTINGS{});
  struct Step {
    bool magnitude, plus, shift, option;
    double delta;
  };
  const Step steps[] = {{true, true, true, true, 0.0001},   {true, false, false, false, -0.1},
                        {true, true, false, true, 0.001},   {false, true, true, false, 0.01},
                        {false, false, false, true, -0.001}};
  double mag = 0, time = 0;
  for (const Step& s : steps) {
    (s.magnitude ? mag : time) += s.delta;
    if (s.magnitude) {
      ctrl_.ApplyMagOffset(s.plus, s.shift, s.option, false);
    } else {
      ctrl_.ApplyTimeOffset(s.plus, s.shift, s.option, false);
    }
    EXPECT_NEAR(a.magOffset, mag, 1e-12);
    EXPECT_NEAR(b.magOffset, mag, 1e-12);
    EXPECT_NEAR(b.timeOffset, time, 1e-12);
    EXPECT_NEAR(ctrl_.GetPoints()[0].magnitude, 10.2 + mag, 1e-12);
    EXPECT_NEAR(ctrl_.GetPoints()[0].time, 50 + time, 1e-12);
  }
  EXPECT_EQ(a.plotChanged, 1) << "the rebuilt point is selected again";
  EXPECT_EQ(c.magOffset, 0.0) << "unselected";
  EXPECT_EQ(c.plotChanged, 0);
  ctrl_.ApplyTimeOffset(false, false, false, true);
  EXPECT_EQ(b.timeOffset, 0.0);
  EXPECT_NEAR(b.magOffset, mag, 1e-12) << "a time reset keeps the magnitude offset";
}

// The session planner over a window of two minutes from 2026-01-01 00:00 UTC (JD 2461041.5) in
// steps of one minute.
class LightcurvePlannerTest : public LightcurveCtrlAxesTest {
 protected:
  void SetUp() override {
    LightcurveCtrlAxesTest::SetUp();
    planner_.Init();
    if (planner_.Settings().timesUTC == 0) planner_.OnChkUTC();
    plannerView_.fields[PlannerField::kStart] = "2026-01-01 00:00:00";
    plannerView_.fields[PlannerField::kStop] = "2026-01-01 00:02:00";
    planner_.OnStep(0);
    host_.OpenWindow(LC_GRAPH_SETTINGS{});
    host_.dlg->GetPhotometryParam().leastTime = &earliest_;
    host_.planner = &planner_;
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(1);
    ctrl_.SetPlotType(1);
    ctrl_.SetPeriod(1.0);
    Settle();
  }
  void TearDown() override {
    if (host_.dlg) host_.dlg->GetPhotometryParam().leastTime = nullptr;
  }
  int ColumnOf(double phase) const {
    int c = 0, r = 0;
    Pixel(phase, 10.5, &c, &r);
    return c;
  }
  std::vector<double> PlannerJds() const {
    std::vector<double> jds;
    planner_.GetRowJDs(&jds);
    return jds;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& a : alerts_.Alerts()) texts.push_back(a.request.caption + "|" + a.request.text);
    return texts;
  }

  orbittest::PlannerFieldsView plannerView_;
  CSessionPlannerDlg planner_{&plannerView_, nullptr};
  LC_POINT earliest_ = Point(2460000.0, 10.5, nullptr);
};

TEST_F(LightcurvePlannerTest, AGapThroughPhaseZeroGivesNineMarkersAndTheirTimesInTheSession) {
  ctrl_.GetPoints() = {Point(2460000.1, 10.5, &set1_), Point(2460000.9, 10.6, &set1_)};
  ctrl_.OpenSessionPlanner(ColumnOf(0.05), 100);
  EXPECT_EQ(alerts_.Count(), 0u);
  // The wrap of the light-curve window's example, sorted: phases of t0 = 2460000.0 and period 1.
  const double phases[9] = {0.0111, 0.0333, 0.0556, 0.0778, 0.1, 0.9222, 0.9444, 0.9667, 0.9889};
  ASSERT_EQ(ctrl_.GetMarkers().size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(ctrl_.GetMarkers()[i].time, 2460000.0 + phases[i], 6e-5) << i;
    EXPECT_FALSE(ctrl_.GetMarkers()[i].selected);
  }
  // Each marker's phase where it recurs near the session (1041 periods later), once each.
  const std::vector<double> jds = PlannerJds();
  ASSERT_EQ(jds.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(jds[i], 2461041.0 + phases[i], 6e-5) << i;
  EXPECT_EQ(host_.plannerShown, 0) << "the planner was open";
}

TEST_F(LightcurvePlannerTest, TheThreeRefusalsAndTheirEffects) {
  const std::vector<double> before = {2461041.6};
  planner_.SetMarkedTimes(before);
  // No point at all: nothing changes.
  ctrl_.OpenSessionPlanner(ColumnOf(0.5), 100);
  // One point: the bounds coincide on either side.
  ctrl_.GetPoints() = {Point(2460000.3, 10.5, &set1_)};
  ctrl_.OpenSessionPlanner(ColumnOf(0.1), 100);
  ctrl_.OpenSessionPlanner(ColumnOf(0.6), 100);
  EXPECT_TRUE(ctrl_.GetMarkers().empty());
  ASSERT_EQ(PlannerJds().size(), 1u);
  EXPECT_NEAR(PlannerJds()[0], 2461041.6, 1e-6);
  // A period that is not positive: the markers are placed, the planner gets no time.
  ctrl_.GetPoints().push_back(Point(2460000.7, 10.6, &set1_));
  ctrl_.SetPeriod(-1.0);
  Settle();
  ctrl_.OpenSessionPlanner(ColumnOf(0.5), 100);
  EXPECT_EQ(ctrl_.GetMarkers().size(), 9u);
  EXPECT_TRUE(PlannerJds().empty());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error|Must have at least one data point.",
                                                  "Error|Interval must not be zero", "Error|Interval must not be zero",
                                                  "Error|Invalid period; cannot add phase timestamps."}));
  for (const auto& a : alerts_.Alerts()) EXPECT_EQ(a.request.style, MessageBoxStyle::kCritical);
}

TEST_F(LightcurvePlannerTest, ARawPlotUsesTheAxisEndBeyondTheLastPointAndClosedWindowsChangeNothing) {
  ctrl_.SetPlotType(0);
  ctrl_.SetXMin(2460000.0);
  ctrl_.SetXMax(2460001.0);
  ctrl_.GetPoints() = {Point(2460000.2, 10.5, &set1_), Point(2460000.4, 10.6, &set1_)};
  Settle();
  // Right of the last point: from 2460000.4 to the axis end, the right end of the pixel span.
  double end = 0, ignored = 0;
  ctrl_.ViewToData(ctrl_.GetXPixelMax(), 100, &end, &ignored);
  ctrl_.OpenSessionPlanner(ColumnOf(2460000.7), 100);
  ASSERT_EQ(ctrl_.GetMarkers().size(), 9u);
  EXPECT_NEAR(ctrl_.GetMarkers().front().time, 2460000.4, 1e-9);
  EXPECT_NEAR(ctrl_.GetMarkers().back().time, 2460000.4 + 8 * (end - 2460000.4) / 9, 1e-9);
  EXPECT_EQ(PlannerJds().size(), 9u) << "a raw plot hands the marker times themselves";

  // Without the light-curve window the command does nothing.
  host_.dlg.reset();
  ctrl_.SetMarkers({});
  ctrl_.OpenSessionPlanner(ColumnOf(2460000.7), 100);
  EXPECT_TRUE(ctrl_.GetMarkers().empty());
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST(LightcurvePlannerTimesTest, StepsOfZeroOrLessProjectNothing) {
  std::vector<double> times = {1.0};
  EXPECT_FALSE(LcPhaseTimesOverSession({2460000.25}, 2460010.0, 2460011.0, 0, 0.5, &times));
  EXPECT_TRUE(times.empty());
  EXPECT_FALSE(LcPhaseTimesOverSession({2460000.25}, 2460010.0, 2460011.0, -10, 0.5, &times));
  EXPECT_FALSE(LcPhaseTimesOverSession({2460000.25}, 2460010.0, 2460011.0, 60, 0.0, &times));
  // One hour steps over a day: 25 session times, each the marker moved by the whole periods of 0.3 d
  // nearest to it: 9.8 / 0.3 = 32.7 periods at the start, 10.8 / 0.3 = 36 at the end.
  ASSERT_TRUE(LcPhaseTimesOverSession({2460000.2}, 2460010.0, 2460011.0, 60, 0.3, &times));
  ASSERT_EQ(times.size(), 25u);
  EXPECT_NEAR(times.front(), 2460000.2 + 33 * 0.3, 1e-9);
  EXPECT_NEAR(times.back(), 2460000.2 + 36 * 0.3, 1e-9);
  // A marker after the session moves back.
  ASSERT_TRUE(LcPhaseTimesOverSession({2460020.0}, 2460010.0, 2460010.0, 60, 0.3, &times));
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times.front(), 2460020.0 - 33 * 0.3, 1e-9);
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
