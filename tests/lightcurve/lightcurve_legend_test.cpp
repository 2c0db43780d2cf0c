// The light-curve legend: its rows under each grouping (ordered by text, the first key of a text
// kept), set rows by number through their sort key, the width and plot edge with fixed metrics
// (6 pixels a character, 10 a line) worked out by hand, columns, the split-halves key, and the
// rows' symbols in their filter colours (Cairo pixels). Dates against Python's datetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_group_keys.h"
#include "lightcurve/lightcurve_legend.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "lightcurve/photometry_set.h"
#include "support/lightcurve_plot_host.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "../ui/surface_probe.h"

namespace {

// 2024-03-05 06:00, 2024-03-06 18:00, 2023-12-31 18:00 UTC (Python's datetime).
constexpr double kMarch5 = 2460374.75;
constexpr double kMarch6 = 2460376.25;
constexpr double kNewYearsEve = 2460310.25;

std::vector<std::string> RowTexts(const std::vector<LC_LEGEND_ROW>& rows) {
  std::vector<std::string> texts;
  for (const LC_LEGEND_ROW& r : rows) texts.push_back(StripSortKey(r.text));
  return texts;
}

TEST(LightcurveLegendRowsTest, SortKeysOrdinalsAndColumns) {
  const std::pair<const char*, const char*> strips[] = {
      {"$000003@# 3 2024/03/05", " 3 2024/03/05"}, {"Stn T03", "Stn T03"}, {"$abc", "$abc"},
      {"x@#y", "x@#y"}, {"$a@#b@#c", "b@#c"}, {"", ""}};
  for (const auto& [text, stripped] : strips) EXPECT_EQ(StripSortKey(text), stripped) << text;
  const std::pair<int, const char*> ordinals[] = {{1, "1st"}, {4, "4th"}, {11, "11st"}, {12, "12nd"}, {13, "13rd"}};
  for (const auto& [k, text] : ordinals) EXPECT_EQ(FormatOrdinal(k), text);
  struct Columns {
    int box, cell, columns;
  };
  const Columns columns[] = {{300, 140, 2}, {144, 140, 1}, {143, 140, 1}, {424, 140, 3}, {100, 140, 1}, {50, 0, 1}};
  for (const Columns& c : columns) EXPECT_EQ(LegendColumnCount(c.box, c.cell), c.columns) << c.box << "/" << c.cell;
}

class LightcurveLegendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctrl_.SetView(&view_);
    ctrl_.SetHost(&host_);
    ctrl_.SetTextMeasure(testsupport::LcFixedMetrics);
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(250);
    ctrl_.SetYMin(10.0);
    ctrl_.SetYMax(11.0);
  }
  void Open(uint32_t type, uint32_t flags = 0) {
    graph_ = LC_GRAPH_SETTINGS{};
    graph_.nLegendType = type;
    graph_.nLegendFlags = flags;
    ASSERT_TRUE(host_.OpenWindow(graph_));
    host_.dlg->SetLegendSettings(options_);
    ctrl_.ReleaseResources();
    surface_ = testsupport::PaintLightcurve(ctrl_, view_.width, view_.height);
  }
  std::vector<std::string> Rows() const { return RowTexts(ctrl_.Legend().BuildRows(graph_, options_)); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::LcPlotView view_;
  testsupport::LcPlotHost host_;
  CLightcurveCtrl ctrl_;
  LC_GRAPH_SETTINGS graph_;
  SETTINGS_LIGHTCURVE_LEGEND options_;
  ImageSurface surface_{1, 1};
};

TEST_F(LightcurveLegendTest, RowsOfEachGroupingInTextOrder) {
  PHOTOMETRY_SET a = testsupport::MetadataTestSet(12, "V", "GG", "V38", "433");
  PHOTOMETRY_SET b = testsupport::MetadataTestSet(3, "V", "v", "T03", "2019 AB");
  PHOTOMETRY_SET c = testsupport::MetadataTestSet(5, "Clear", "SR", "T03", "433");
  PHOTOMETRY_SET none = testsupport::NumberedTestSet(7);
  none.hasMetadata = 0;
  ctrl_.AddEntry(&a, 100012, 12, kMarch6, kMarch6);
  ctrl_.AddEntry(&b, 100003, 3, kMarch5, kMarch6);
  ctrl_.AddEntry(&c, 100005, 5, kMarch5, kMarch5);
  ctrl_.AddEntry(&none, 100007, 7, kMarch5, kMarch5);
  const LC_LEGEND_ENTRY& e = ctrl_.LegendEntries()[0];
  EXPECT_EQ(e.station, "V38");
  EXPECT_EQ(e.designation, "433");
  EXPECT_EQ(e.filterCode, 4);
  EXPECT_EQ(e.bandCode, 10);
  EXPECT_EQ(ctrl_.LegendEntries()[3].station, "?");
  EXPECT_EQ(ctrl_.LegendEntries()[3].designation, "?");

  struct Case {
    uint32_t type, flags;
    std::vector<std::string> rows;
  };
  options_.includeSetNumber = 1;
  options_.appendUt = 1;
  options_.labelStyle = 0;
  const Case cases[] = {
      {0, 0, {" 3 2024/03/05 UT", " 5 2024/03/05 UT", " 7 2024/03/05 UT", "12 2024/03/06 UT"}},
      {0, 1u << 1, {" 3", " 5", " 7", "12"}},
      {1, 0, {"? filter", "V filter"}},
      {1, 1u << 1, {"?", "V"}},
      {2, 0, {"? MagBand", "GG MagBand", "SR MagBand"}},
      {3, 0, {"Stn ?", "Stn T03", "Stn V38"}},
      {3, 1u << 1, {"?", "T03", "V38"}},
      {4, 0, {"2019 AB", "433", "?"}},
      {5, 0, {}},
  };
  for (const Case& k : cases) {
    graph_.nLegendType = k.type;
    graph_.nLegendFlags = k.flags;
    EXPECT_EQ(Rows(), k.rows) << k.type << "/" << k.flags;
  }
  // The keys the rows draw their symbols with.
  graph_.nLegendFlags = 0;
  graph_.nLegendType = 0;
  const std::vector<LC_LEGEND_ROW> sets = ctrl_.Legend().BuildRows(graph_, options_);
  EXPECT_EQ(sets[0].groupKey, 100003);
  EXPECT_EQ(sets[0].setNumber, 3);
  graph_.nLegendType = 1;
  EXPECT_EQ(ctrl_.Legend().BuildRows(graph_, options_)[1].groupKey, 4) << "V";
  graph_.nLegendType = 3;
  EXPECT_EQ(ctrl_.Legend().BuildRows(graph_, options_)[2].groupKey, static_cast<int32_t>(PackString("V38")));
  graph_.nLegendType = 4;
  EXPECT_EQ(ctrl_.Legend().BuildRows(graph_, options_)[1].groupKey, static_cast<int32_t>(HashString("433")));
  // The set without metadata: its "?" rows take the key its points are drawn with, 0.
  for (uint32_t type : {3u, 4u}) {
    graph_.nLegendType = type;
    const std::vector<LC_LEGEND_ROW> rows = ctrl_.Legend().BuildRows(graph_, options_);
    const LC_LEGEND_ROW& unknown = type == 3 ? rows[0] : rows[2];
    EXPECT_EQ(unknown.groupKey, LcGroupKeyOf(&none, type)) << type;
    EXPECT_EQ(unknown.groupKey, 0) << type;
  }
}

TEST_F(LightcurveLegendTest, WidthIsTheWiderSamplePlus42AndNarrowsThePlot) {
  PHOTOMETRY_SET a = testsupport::MetadataTestSet(9, "V", "V", "T03", "433");
  ctrl_.AddEntry(&a, 9, 9, kMarch5, kMarch5);
  struct Case {
    uint32_t type, flags;
    int order;
    int width;  // 6 pixels a character of the wider of title and sample, + 42
  };
  // Default options: set number and style 1, so the set sample is "0 00/00".
  const Case cases[] = {
      {0, 0, 0, 60 + 42},              // "Year: 2024"
      {0, 1u << 0, 0, 42 + 42},        // "Blank" / "0 00/00"
      {0, 1u << 0, 3, 54 + 42},        // "Xth Order" for a short sample
      {1, 0, 0, 72 + 42},              // "Clear filter"
      {1, 1u << 1, 0, 36 + 42},        // "Filter" / "Clear"
      {2, 0, 0, 60 + 42},              // "r' MagBand"
      {3, 0, 0, 48 + 42},              // "MPC Code" / "Stn W84X"
      {3, (1u << 0) | (1u << 1), 0, 30 + 42},  // "Blank" / "W84X"
      {4, 0, 0, 66 + 42},              // "C/2019 Y4-A", kept with an order (11 characters)
      {4, 0, 2, 66 + 42},
      {9, 0, 0, 78 + 42},              // "?? Unknown ??" is drawn, "Label 1"/"Label 2" measured
  };
  for (const Case& c : cases) {
    ctrl_.SetFitOrder(c.order);
    Open(c.type, c.flags);
    EXPECT_EQ(ctrl_.Legend().Width(), c.type == 9 ? 42 + 42 : c.width) << c.type << "/" << c.flags << "/" << c.order;
    EXPECT_EQ(ctrl_.Context().plotRight, view_.width - 40 - ctrl_.Legend().Width());
    int l = 0, t = 0, r = 0, b = 0;
    ctrl_.Legend().GetRect(&l, &t, &r, &b);
    EXPECT_EQ(l, ctrl_.Context().plotRight + 20);
    EXPECT_EQ(r - l, ctrl_.Legend().Width());
    EXPECT_EQ(t, ctrl_.Context().plotTop);
    EXPECT_EQ(b, ctrl_.Context().plotBottom);
  }
  // A hidden legend leaves the plot its full width.
  LC_GRAPH_SETTINGS hidden;
  hidden.bDisplayLegend = 0;
  ASSERT_TRUE(host_.OpenWindow(hidden));
  testsupport::PaintLightcurve(ctrl_, view_.width, view_.height);
  EXPECT_EQ(ctrl_.Context().plotRight, view_.width - 40);
}

TEST_F(LightcurveLegendTest, TitleYearsAndSetRowsInNumberOrder) {
  PHOTOMETRY_SET twelve = testsupport::NumberedTestSet(12), three = testsupport::NumberedTestSet(3);
  options_.includeSetNumber = 1;
  options_.appendUt = 1;
  options_.labelStyle = 0;
  // Added in the order 12, 3: the sort key puts set 3 first.
  ctrl_.AddEntry(&twelve, 12, 12, kMarch6, kMarch6);
  ctrl_.AddEntry(&three, 3, 3, kMarch5, kMarch6);
  Open(0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{" 3 2024/03/05 UT", "12 2024/03/06 UT"}));
  EXPECT_EQ(ctrl_.Legend().HeaderText(0), "Year: 2024");
  PHOTOMETRY_SET eve = testsupport::NumberedTestSet(1);
  ctrl_.AddEntry(&eve, 1, 1, kNewYearsEve, kNewYearsEve);
  EXPECT_EQ(ctrl_.Legend().HeaderText(0), "Yr: 2023/2024");
  EXPECT_EQ(ctrl_.LegendEntries()[2].startHour, 18);
}

TEST_F(LightcurveLegendTest, RowSymbolsTakeTheirGroupsColourAndTheSplitKeyHasFourLines) {
  PHOTOMETRY_SET v = testsupport::MetadataTestSet(1, "V", "V", "T03", "433");
  PHOTOMETRY_SET sr = testsupport::MetadataTestSet(2, "SR", "V", "T03", "433");
  ctrl_.AddEntry(&v, 1, 1, kMarch5, kMarch5);
  ctrl_.AddEntry(&sr, 2, 2, kMarch5, kMarch5);
  Open(1);
  int l = 0, t = 0, r = 0, b = 0;
  ctrl_.Legend().GetRect(&l, &t, &r, &b);
  // Title 10 high: rows from top + 20, 14 apart, symbols centred 4 below a row's top, 18 in.
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(l + 18, t + 24), 220, 70, 0)) << "SR filter first";
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(l + 18, t + 38), 0, 140, 0)) << "then V filter";
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(l + 18, t + 52))) << "no third row";
  // Size 5 squares span 4 pixels either side (the edge pixel half covered); "Large Symbols"
  // draws size 7, 5 either side.
  EXPECT_FALSE(uitest::Near(surface_.PixelAt(l + 18 + 4, t + 24), 220, 70, 0));
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(l + 18 + 5, t + 24)));
  Open(1, 1u << 2);
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(l + 18 + 4, t + 24), 220, 70, 0)) << "large symbols";
  EXPECT_FALSE(uitest::IsWhite(surface_.PixelAt(l + 18 + 5, t + 24))) << "large symbols";
  // Without the title line the rows start 10 below the top.
  Open(1, 1u << 0);
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(l + 18, t + 14), 220, 70, 0)) << "title hidden";
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(l + 18, t + 28), 0, 140, 0)) << "title hidden";

  ctrl_.SetFitOrder(4);
  EXPECT_EQ(ctrl_.Legend().SplitHalvesText(), "0.0 - 0.5\r\n0.5 - 1.0\r\nH1 [4th\r\nH2 order]");
  ctrl_.SetFitOrder(0);
  EXPECT_EQ(ctrl_.Legend().SplitHalvesText(), "0.0 - 0.5\r\n0.5 - 1.0");
  // A split-halves plot shows the key's two half symbols, not the filter rows.
  ctrl_.SetPlotType(2);
  ctrl_.SetSplitHalves(true);
  ctrl_.SetPeriod(1);
  ctrl_.SetXMax(0.5);
  ctrl_.SetFitOrder(4);
  Open(1);
  ctrl_.Legend().GetRect(&l, &t, &r, &b);
  EXPECT_FALSE(uitest::Near(surface_.PixelAt(l + 18, t + 24), 220, 70, 0));
  // Text of 4 lines, 40 high: rows 10 apart from top + 20; the half symbols centred 5 into them
  // and 2 plus half a sprite in; the curve samples one pixel lower, black then red.
  int ws = 0, hs = 0;
  CLightcurveCtrl::GetSpriteSize(ctrl_.GetFirstHalfSymbols(), 9, true, 5, &ws, &hs);
  ASSERT_GT(ws, 0);
  const int x = l + ws / 2 + 2;
  // (The sprites' art sits a pixel up and left of their cells' centres.)
  EXPECT_FALSE(uitest::FindInk(surface_, x - 2, t + 23, x + 2, t + 27).Empty()) << "first half";
  EXPECT_FALSE(uitest::FindInk(surface_, x - 2, t + 33, x + 2, t + 37).Empty()) << "second half";
  EXPECT_TRUE(uitest::FindInk(surface_, x - 2, t + 28, x + 2, t + 31).Empty());
  // The three lines of a sample blend into two dark rows.
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(x + 5, t + 46), 63, 63, 63, 20));
  EXPECT_TRUE(uitest::Near(surface_.PixelAt(x + 5, t + 56), 255, 63, 63, 20));
  EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(x + 10, t + 46))) << "16 pixels long";
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(LightcurveLegendTest, ShortRowsFillTwoColumnsLeftToRightThenDown) {
  // Designations of one character: cells of 6 + 32 + 10 = 48 pixels in a box 66 + 42 = 108 wide
  // ("C/2019 Y4-A"), (108 - 4) / 48 = 2 columns.
  PHOTOMETRY_SET a = testsupport::MetadataTestSet(1, "V", "V", "T03", "A");
  PHOTOMETRY_SET b = testsupport::MetadataTestSet(2, "V", "V", "T03", "B");
  PHOTOMETRY_SET c = testsupport::MetadataTestSet(3, "V", "V", "T03", "C");
  ctrl_.AddEntry(&c, 3, 3, kMarch5, kMarch5);
  ctrl_.AddEntry(&a, 1, 1, kMarch5, kMarch5);
  ctrl_.AddEntry(&b, 2, 2, kMarch5, kMarch5);
  Open(4);
  const LC_LEGEND_ROW_METRICS m = ctrl_.Legend().MeasureRows(ctrl_.Legend().BuildRows(graph_, options_));
  EXPECT_EQ(m.cellWidth, 48);
  EXPECT_EQ(m.rowHeight, 14);
  EXPECT_EQ(m.columns, 2);
  int l = 0, t = 0, r = 0, b2 = 0;
  ctrl_.Legend().GetRect(&l, &t, &r, &b2);
  EXPECT_EQ(r - l, 108);
  // A and B side by side from top + 20, C below A; the sprites centred 18 into their cells.
  auto ink = [&](int x, int y) { return !uitest::FindInk(surface_, x - 3, y - 3, x + 3, y + 3).Empty(); };
  EXPECT_TRUE(ink(l + 18, t + 24)) << "A";
  EXPECT_TRUE(ink(l + 48 + 18, t + 24)) << "B";
  EXPECT_TRUE(ink(l + 18, t + 38)) << "C";
  EXPECT_FALSE(ink(l + 48 + 18, t + 38)) << "no fourth cell";
}

TEST_F(LightcurveLegendTest, TheBoxIsFramedRedWhileDragged) {
  PHOTOMETRY_SET a = testsupport::MetadataTestSet(1, "V", "V", "T03", "433");
  ctrl_.AddEntry(&a, 1, 1, kMarch5, kMarch5);
  Open(3);
  int l = 0, t = 0, r = 0, b = 0;
  ctrl_.Legend().GetRect(&l, &t, &r, &b);
  const int mid = t + (b - t) / 4;  // clear of the handles
  auto frame = [&] {
    // The one-pixel frame on the left edge blends into the two columns either side of it.
    const SurfacePixel p = surface_.PixelAt(l, mid), q = surface_.PixelAt(l - 1, mid);
    return p.red + p.green + p.blue < q.red + q.green + q.blue ? p : q;
  };
  const SurfacePixel still = frame();
  EXPECT_TRUE(still.red == still.green && still.green == still.blue && still.red < 200) << "grey, from black";
  ctrl_.OnMouseDown(l + 30, mid);
  ctrl_.OnMouseMove(l + 30, mid);
  surface_ = testsupport::PaintLightcurve(ctrl_, view_.width, view_.height);
  const SurfacePixel dragged = frame();
  EXPECT_GT(dragged.red, 240);
  EXPECT_LT(dragged.green, 200);
  EXPECT_EQ(dragged.green, dragged.blue) << "red over white";
  ctrl_.OnMouseUp(l + 30, mid, false);
  surface_ = testsupport::PaintLightcurve(ctrl_, view_.width, view_.height);
  const SurfacePixel released = frame();
  EXPECT_EQ(released.red, released.green);
}

}  // namespace
