// Point symbols of the light-curve plot by legend grouping: the filter and band codes and their
// colours from the tables written by hand, the FNV-1a and packed-code keys against published and
// Python-computed values, the symbol maps, the red ring of a selected point in every style and
// grouping (Cairo pixels), and the legend-menu commands with their check marks and saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_group_keys.h"
#include "lightcurve/lightcurve_legend_menu.h"
#include "lightcurve/photometry_set.h"
#include "support/lightcurve_plot_host.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "../ui/surface_probe.h"

namespace {

// A one-pixel line of that colour over white, drawn between two pixel columns: every channel
// moved from white by one and the same share of the way to the colour.
bool PartlyCovered(const SurfacePixel& p, int red, int green, int blue) {
  const int got[3] = {p.red, p.green, p.blue};
  const int want[3] = {red, green, blue};
  double share = -1;
  for (int k = 0; k < 3; ++k) {
    if (want[k] == 255) {
      if (got[k] < 250) return false;
      continue;
    }
    const double a = (255.0 - got[k]) / (255.0 - want[k]);
    if (share < 0) share = a;
    if (std::fabs(a - share) > 0.04) return false;
  }
  return share > 0.2;
}

TEST(LightcurveGroupKeysTest, HashesPackedCodesFilterAndBandCodes) {
  // Published FNV-1a vectors; "433" by Python.
  EXPECT_EQ(HashString(""), 0x811C9DC5u);
  EXPECT_EQ(HashString("a"), 0xE40C292Cu);
  EXPECT_EQ(HashString("foobar"), 0xBF9CF968u);
  EXPECT_EQ(HashString("433"), 0x1B286BF9u);
  // sum(c * 256**i) in Python.
  EXPECT_EQ(PackString("W84"), 3422295u);
  EXPECT_EQ(PackString("T03"), 3354708u);
  EXPECT_EQ(PackString(""), 0u);

  struct Code {
    const char* text;
    int32_t code;
    const char* name;
  };
  const Code filters[] = {{"C", 1, "Clear"}, {"Clear", 0, "?"}, {"U", 2, "U"},   {"SR", 9, "SR"},
                          {"sr", 0, "?"},    {"K", 14, "K"},    {"V ", 0, "?"},  {"", 0, "?"}};
  for (const Code& c : filters) {
    EXPECT_EQ(CLightcurveCtrl::GetFilterIndex(c.text), c.code) << c.text;
    EXPECT_EQ(CLightcurveCtrl::GetFilterName(c.code), c.name) << c.text;
  }
  EXPECT_EQ(CLightcurveCtrl::GetFilterName(15), "?");
  const Code bands[] = {{"v", 0, "?"},    {"V", 3, "V"},    {"U", 1, "U"},
                        {"GG", 10, "GG"}, {"GB", 12, "GB"}, {"SU", 0, "?"}};
  for (const Code& c : bands) {
    EXPECT_EQ(CLightcurveCtrl::GetBandIndex(c.text), c.code) << c.text;
    EXPECT_EQ(CLightcurveCtrl::GetBandName(c.code), c.name) << c.text;
  }
  EXPECT_EQ(CLightcurveCtrl::GetBandName(13), "?");
  EXPECT_EQ(LcFilterColor(9), 0xFF0046DCu) << "SR (220, 70, 0)";
  EXPECT_EQ(LcBandColor(10), 0xFF3CA000u) << "GG (0, 160, 60)";
  EXPECT_EQ(LcFilterColor(0), 0xFFFF00FFu) << "magenta";
  EXPECT_EQ(LcBandColor(13), 0xFFFF00FFu);

  // The key of a set under each legend type; none without metadata.
  PHOTOMETRY_SET set = testsupport::MetadataTestSet(7, "Clear", "GG", "W84", "433");
  const int32_t keys[] = {7, 0, 10, 3422295, static_cast<int32_t>(0x1B286BF9u), 0};
  for (uint32_t type = 0; type < 6; ++type) EXPECT_EQ(LcGroupKeyOf(&set, type), keys[type]) << type;
  set.hasMetadata = 0;
  for (uint32_t type = 1; type < 5; ++type) EXPECT_EQ(LcGroupKeyOf(&set, type), 0) << type;
  EXPECT_EQ(LcGroupKeyOf(nullptr, 0), 0);
}

TEST(LightcurveGroupKeysTest, SymbolMapOffsetsAndTheLegendMenuChecks) {
  struct Map {
    uint32_t flags;
    int offset, checked;
  };
  const Map maps[] = {{0, 0, 1}, {1u << 3, 0, 1}, {1u << 4, 12, 2}, {1u << 5, 24, 3},
                      {(1u << 4) | (1u << 5), 12, 2}, {(1u << 3) | (1u << 5), 24, 1}};
  for (const Map& m : maps) {
    EXPECT_EQ(LcSymbolMapOffset(m.flags), m.offset) << m.flags;
    EXPECT_EQ(LcCheckedSymbolMap(m.flags), m.checked) << m.flags;
  }
  // Items: 5 types, -, 3 maps, -, Show Title, Long Labels, Large Symbols, -, More Options...
  struct Checks {
    uint32_t type, flags;
    const char* marks;
  };
  const Checks cases[] = {
      {0, 0, "x....|x..|xx.|."},
      {3, (1u << 0) | (1u << 4), "...x.|.x.|.x.|."},
      {4, (1u << 1) | (1u << 2) | (1u << 5), "....x|..x|x.x|."},
      {7, 0, ".....|x..|xx.|."},
  };
  for (const Checks& c : cases) {
    LC_GRAPH_SETTINGS graph;
    graph.nLegendType = c.type;
    graph.nLegendFlags = c.flags;
    std::string marks;
    for (const LC_LEGEND_MENU_ITEM& item : kLcLegendMenu) {
      marks += item.text == nullptr ? '|' : LcLegendMenuChecked(item, graph) ? 'x' : '.';
    }
    EXPECT_EQ(marks, c.marks) << c.type << "/" << c.flags;
  }
}

class LightcurveSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctrl_.SetView(&view_);
    ctrl_.SetHost(&host_);
    ctrl_.SetXMin(0);
    ctrl_.SetXMax(250);
    ctrl_.SetYMin(10.0);
    ctrl_.SetYMax(11.0);
  }
  // The light-curve window with this grouping; the plot settled on it.
  void Open(uint32_t type, uint32_t flags = 0, uint32_t style = 0) {
    // The points of a case refer to its own set.
    ctrl_.GetPoints().clear();
    LC_GRAPH_SETTINGS graph;
    graph.nLegendType = type;
    graph.nLegendFlags = flags;
    ASSERT_TRUE(host_.OpenWindow(graph));
    ctrl_.SetStyle(style, true);
    Paint();
    Paint();
    double c = 0, r = 0;
    ctrl_.DataToView(ctrl_.TransformX(125, nullptr), 10.55, &c, &r);
    column_ = static_cast<int>(c);
    row_ = static_cast<int>(r) + ctrl_.HalfLabelHeight();
  }
  void Paint() { surface_ = testsupport::PaintLightcurve(ctrl_, view_.width, view_.height); }
  // The pixels round one point of the set at (125, 10.55), and how many of them are ring red.
  std::pair<std::vector<uint32_t>, int> Patch(PHOTOMETRY_SET& set, bool selected, double error = 0) {
    LC_POINT p;
    p.time = 125;
    p.magnitude = 10.55;
    p.magError = error;
    p.set = &set;
    p.selected = selected ? 1 : 0;
    ctrl_.GetPoints() = {p};
    Paint();
    std::vector<uint32_t> pixels;
    int red = 0;
    for (int y = row_ - 8; y <= row_ + 8; ++y) {
      for (int x = column_ - 8; x <= column_ + 8; ++x) {
        const SurfacePixel q = surface_.PixelAt(x, y);
        pixels.push_back(static_cast<uint32_t>(q.red) << 16 | static_cast<uint32_t>(q.green) << 8 | q.blue);
        if (q.red > 180 && q.green < 80 && q.blue < 80) ++red;
      }
    }
    return {pixels, red};
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::LcPlotView view_;
  testsupport::LcPlotHost host_;
  CLightcurveCtrl ctrl_;
  ImageSurface surface_{1, 1};
  int column_ = 0, row_ = 0;
};

TEST_F(LightcurveSymbolsTest, FiltersAndBandsDrawSquaresInTheirColoursInEveryStyle) {
  struct Case {
    uint32_t type, style;
    const char* filter;
    const char* band;
    int red, green, blue;
  };
  const Case cases[] = {
      {1, 0, "Clear", "V", 255, 0, 255},  // "Clear" is no filter text: code 0, magenta
      {1, 0, "V", "V", 0, 140, 0},        {1, 2, "SR", "V", 220, 70, 0}, {1, 1, "C", "V", 0, 0, 0},
      {2, 0, "V", "v", 255, 0, 255},      // band texts are case-sensitive
      {2, 2, "V", "GG", 0, 160, 60},      {2, 1, "V", "B", 0, 90, 220},
  };
  for (const Case& c : cases) {
    Open(c.type, 0, c.style);
    PHOTOMETRY_SET set = testsupport::MetadataTestSet(1, c.filter, c.band, "W84", "433");
    // Size 5: the square spans four pixels either side of the centre.
    Patch(set, false, 0.6);
    const std::string what = std::to_string(c.type) + "/" + std::to_string(c.style) + " " + c.filter + "/" + c.band;
    EXPECT_TRUE(uitest::Near(surface_.PixelAt(column_, row_), c.red, c.green, c.blue)) << what;
    EXPECT_TRUE(uitest::Near(surface_.PixelAt(column_ + 3, row_ - 3), c.red, c.green, c.blue)) << what;
    EXPECT_TRUE(uitest::IsWhite(surface_.PixelAt(column_ + 6, row_))) << what;
    // The error bar, well above the square, in the same colour (one of two columns holds it).
    const int probe = row_ - 12;
    const bool bar = PartlyCovered(surface_.PixelAt(column_, probe), c.red, c.green, c.blue) ||
                     PartlyCovered(surface_.PixelAt(column_ - 1, probe), c.red, c.green, c.blue);
    EXPECT_TRUE(bar) << what;
  }
}

TEST_F(LightcurveSymbolsTest, SpritesBySetOrKeyShiftedByTheSymbolMap) {
  Open(0);
  PHOTOMETRY_SET s1 = testsupport::NumberedTestSet(1), s13 = testsupport::NumberedTestSet(13);
  PHOTOMETRY_SET s23 = testsupport::NumberedTestSet(23), s25 = testsupport::NumberedTestSet(25);
  PHOTOMETRY_SET s21 = testsupport::NumberedTestSet(21);
  const auto classic13 = Patch(s13, false).first;
  const auto classic25 = Patch(s25, false).first;
  const auto classic23 = Patch(s23, false).first;
  ASSERT_NE(classic13, classic25);
  Open(0, 0, 1);
  const auto outlined1 = Patch(s1, false).first;
  // Every sprite number of a sheet has its picture: none of these is blank.
  for (const auto* pixels : {&classic13, &classic25, &classic23, &outlined1}) {
    EXPECT_TRUE(std::any_of(pixels->begin(), pixels->end(), [](uint32_t p) { return p != 0xFFFFFFu; }));
  }
  // Symbol map 2 adds 12: set 1 draws sprite 13, set 13 sprite 25; on the outlined sheet of 32
  // columns set 21 wraps round to sprite 1.
  Open(0, 1u << 4);
  EXPECT_EQ(Patch(s1, false).first, classic13);
  EXPECT_EQ(Patch(s13, false).first, classic25);
  Open(0, 1u << 4, 1);
  EXPECT_EQ(Patch(s21, false).first, outlined1);
  // By MPC code the packed code picks the sprite: 3422295 is sprite 23 of the 64.
  Open(3);
  PHOTOMETRY_SET w84 = testsupport::MetadataTestSet(2, "V", "V", "W84", "433");
  EXPECT_EQ(Patch(w84, false).first, classic23);
  // Split halves ignore the grouping.
  ctrl_.SetPlotType(2);
  ctrl_.SetSplitHalves(true);
  ctrl_.SetPeriod(1000);
  ctrl_.SetXMin(0);
  ctrl_.SetXMax(0.25);
  Open(1);
  const auto split1 = Patch(w84, false).first;
  Open(0);
  EXPECT_EQ(Patch(w84, false).first, split1);
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(LightcurveSymbolsTest, ASelectedPointHasTheRedRingInEveryStyleAndGrouping) {
  PHOTOMETRY_SET set = testsupport::MetadataTestSet(3, "V", "V", "W84", "433");
  for (uint32_t style : {0u, 1u, 2u}) {
    for (uint32_t type = 0; type < 5; ++type) {
      Open(type, 0, style);
      const int plain = Patch(set, false).second;
      EXPECT_GT(Patch(set, true).second, plain + 8) << "style " << style << " type " << type;
    }
  }
}

TEST_F(LightcurveSymbolsTest, LegendCommandsSaveTheSettingsAndKeepTheSettingsWindowInStep) {
  Open(0);
  host_.OpenGraphSettings();
  const int menus = view_.legendMenuUpdates, redraws = view_.redraws;
  ctrl_.SetLegendType(3);
  EXPECT_EQ(host_.dlg->GetGraphSettings().nLegendType, 3u);
  EXPECT_EQ(host_.graphDlg->GetSettings().nLegendType, 3u);
  EXPECT_EQ(view_.legendMenuUpdates, menus + 1);
  EXPECT_EQ(view_.redraws, redraws + 1);
  LC_GRAPH_SETTINGS saved;
  ASSERT_TRUE(LoadGraphSettings(saved));
  EXPECT_EQ(saved.nLegendType, 3u);
  // The window's Cancel keeps the choice: its backup took it too.
  host_.graphDlg->OnCancel();
  EXPECT_EQ(host_.dlg->GetGraphSettings().nLegendType, 3u);

  host_.OpenGraphSettings();
  ctrl_.SelectSymbolMap(2);
  EXPECT_EQ(host_.dlg->GetGraphSettings().nLegendFlags, 1u << 4);
  EXPECT_EQ(host_.graphDlg->GetSettings().nLegendFlags, 1u << 4);
  ctrl_.SelectSymbolMap(3);
  EXPECT_EQ(host_.dlg->GetGraphSettings().nLegendFlags, 1u << 5);
  ctrl_.ToggleLegendFlag(1);
  EXPECT_EQ(host_.dlg->GetGraphSettings().nLegendFlags, (1u << 5) | (1u << 1));
  EXPECT_EQ(host_.graphDlg->GetSettings().nLegendFlags, (1u << 5) | (1u << 1));
  EXPECT_TRUE(ctrl_.GetLegendFlag(1));
  ASSERT_TRUE(LoadGraphSettings(saved));
  EXPECT_EQ(saved.nLegendFlags, (1u << 5) | (1u << 1));
  // Without redraw the flag is set and saved, nothing is refreshed.
  const int menusBefore = view_.legendMenuUpdates, redrawsBefore = view_.redraws;
  ctrl_.SetLegendFlag(2, true, false);
  EXPECT_TRUE(ctrl_.GetLegendFlag(2));
  EXPECT_EQ(view_.legendMenuUpdates, menusBefore);
  EXPECT_EQ(view_.redraws, redrawsBefore);
  ASSERT_TRUE(LoadGraphSettings(saved));
  EXPECT_EQ(saved.nLegendFlags, (1u << 5) | (1u << 2) | (1u << 1));

  // With the light-curve window closed the commands do nothing.
  host_.graphDlg.reset();
  host_.dlg.reset();
  ctrl_.SetLegendType(1);
  ctrl_.ToggleLegendFlag(0);
  EXPECT_FALSE(ctrl_.GetLegendFlag(1));
  EXPECT_EQ(ctrl_.GetGraphSettings(), nullptr);
  ASSERT_TRUE(LoadGraphSettings(saved));
  EXPECT_EQ(saved.nLegendType, 3u);
}

}  // namespace
