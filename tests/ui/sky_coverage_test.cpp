// The sky-coverage chart: the sky-to-view mapping, the galactic plane against ERFA, the labels,
// the field markers and rings, the settings file against hand-written bytes, the menu toggles,
// the datasets taken from the navigator and the nearest-dataset search of a click.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "surface_probe.h"
#include "ui/image_surface.h"
#include "ui/img_sky_coverage.h"
#include "ui/settings_sky_coverage.h"
#include "ui/sky_coverage_dlg.h"
#include "ui/sky_coverage_source.h"

using uitest::Near;

namespace {

// A view of 438 × 240: plot area 66 … 426 by 12 … 192, one pixel per degree.
class ChartTestView : public SkyCoverageView {
 public:
  // The margins take 78 pixels of the width and 60 of the height, which leaves 360 × 180.
  double BoundsWidth() const override { return 438; }
  double BoundsHeight() const override { return 240; }
  void SetNeedsDisplay() override { ++redraws; }
  // The mouse counts as present at all times; a test places it through mouseX and mouseY before it
  // sends a click.
  bool MousePosition(double* x, double* y) const override {
    *x = mouseX;
    *y = mouseY;
    return true;
  }
  int redraws = 0;
  double mouseX = 0, mouseY = 0;
};

// Plays both the host and the source it hands out, so clearing one flag imitates a navigator that
// is gone.
class ChartTestNavigator : public SkyCoverageHost, public SkyCoverageSource {
 public:
  SkyCoverageSource* GetDatasetSource() override { return present ? this : nullptr; }
  std::vector<SkyCoverageDataset> GetSkyCoverageDatasets() const override { return datasets; }
  void SelectNearest(double ra, double dec) override {
    // Marks are cleared before the search, so a click with no dataset near enough leaves none
    // marked.
    for (SkyCoverageDataset& d : datasets) d.marked = false;
    const int i = NearestSkyCoverageDataset(datasets, ra, dec);
    if (i >= 0) datasets[i].marked = true;
  }
  bool present = true;
  std::vector<SkyCoverageDataset> datasets;
};

class ChartTestWindow : public SkyCoverageWindow {
 public:
  CImgSkyCoverage* GetImgSkyCoverage() override { return chart; }
  // Keeps the latest state by action name. The tests read it with at(), which throws for an entry
  // that was not reported, so a missing update is not mistaken for an unchecked one.
  void CheckMenuItem(const std::string& action, bool checked) override { checks[action] = checked; }
  CImgSkyCoverage* chart = nullptr;
  std::map<std::string, bool> checks;
};

SkyCoverageDataset ChartDataset(double ra, double dec, bool raKnown = true, bool decKnown = true) {
  SkyCoverageDataset d;
  d.ra = ra;
  d.dec = dec;
  d.raKnown = raKnown;
  d.decKnown = decKnown;
  return d;
}

// Demands exact zeros, so a pixel even slightly tinted by a smoothed line does not count as black.
bool IsChartBlack(const SurfacePixel& p) { return p.red == 0 && p.green == 0 && p.blue == 0; }

}  // namespace

// Right ascension grows to the left: 0° lies on the right edge, and 359.9° a tenth of a pixel
// inside the left one. Declination +90° is at the top.
TEST(SkyCoverage, SkyPositionsMapOntoThePlotAreaAndBack) {
  const SkyCoveragePlotArea a = CImgSkyCoverage::PlotArea(438, 240);
  EXPECT_EQ(a.left, 66);
  EXPECT_EQ(a.top, 12);
  EXPECT_EQ(a.right, 426);
  EXPECT_EQ(a.bottom, 192);
  double x = 0, y = 0;
  CImgSkyCoverage::SkyToView(a, 0, 90, &x, &y);
  EXPECT_DOUBLE_EQ(x, a.right);
  EXPECT_DOUBLE_EQ(y, a.top);
  CImgSkyCoverage::SkyToView(a, 359.9, -90, &x, &y);
  EXPECT_GT(x, a.left);
  EXPECT_LT(x, a.left + 1);
  EXPECT_DOUBLE_EQ(y, a.bottom);
  CImgSkyCoverage::SkyToView(a, 180, 0, &x, &y);
  EXPECT_DOUBLE_EQ(x, (a.left + a.right) / 2.0);
  EXPECT_DOUBLE_EQ(y, (a.top + a.bottom) / 2.0);
  double ra = 0, dec = 0;
  // View point (300, 50) is right ascension 426 - 300 = 126° and declination 90 - (50 - 12) = 52°;
  // mapping it back has to return the same point.
  CImgSkyCoverage::ViewToSky(a, 300, 50, &ra, &dec);
  CImgSkyCoverage::SkyToView(a, ra, dec, &x, &y);
  EXPECT_NEAR(x, 300, 1e-9);
  EXPECT_NEAR(y, 50, 1e-9);
}

TEST(SkyCoverage, GalacticPlaneLiesWithinAPixelOfErfa) {
  // A large chart (2048 × 1024 plot area), so that one pixel is a tenth of a degree and less.
  const SkyCoveragePlotArea a = CImgSkyCoverage::PlotArea(2048 + 78, 1024 + 60);
  for (int k = 0; k < 360; k += 5) {
    double ra = 0, dec = 0;
    CImgSkyCoverage::GalacticToEquatorial(k, 0, &ra, &dec);
    double eRa = 0, eDec = 0;
    // ERFA works in radians, the chart's own functions in degrees, hence the conversions on both
    // sides of the call.
    eraG2icrs(k * (M_PI / 180), 0, &eRa, &eDec);
    double x = 0, y = 0, ex = 0, ey = 0;
    // Brings the right ascension into 0 to 360 before mapping, so a negative angle from the
    // conversion would not land beyond the right edge.
    CImgSkyCoverage::SkyToView(a, std::fmod(ra + 360, 360), dec, &x, &y);
    CImgSkyCoverage::SkyToView(a, eRa * 180 / M_PI, eDec * 180 / M_PI, &ex, &ey);
    double dx = std::fabs(x - ex);
    // Two almost equal positions on either side of 0° map to opposite edges, nearly a full width
    // apart; the shorter way round is the real error.
    dx = std::min(dx, a.Width() - dx);  // the same point across the wrap
    EXPECT_LT(dx, 1.0) << "l = " << k;
    EXPECT_LT(std::fabs(y - ey), 1.0) << "l = " << k;
  }
}

TEST(SkyCoverage, DeclinationLabelsArePaddedToFiveCharacters) {
  const char* expected[] = {"-90.0", "-67.5", "-45.0", "-22.5", "  0.0", " 22.5", " 45.0", " 67.5", " 90.0"};
  // Label i stands for -90 + 7.5 i degrees, so steps of 3 are 22.5° apart and i / 3 picks the
  // expected text.
  for (int i = 0; i <= 24; i += 3) EXPECT_EQ(CImgSkyCoverage::DecLabel(i), expected[i / 3]) << i;
}

TEST(SkyCoverage, MarkersAreSquaresOfTwiceSizePlusFourAndRingsOfTwiceSizePlusTwelve) {
  ChartTestView view;
  CImgSkyCoverage chart;
  chart.SetView(&view);
  SETTINGS_SKY_COVERAGE settings;
  // The curves are switched off so that they cannot colour the pixels probed below.
  settings.ecliptic = settings.galacticPlane = 0;
  // Size 9 gives a square of 2 × 9 + 4 = 22 and a ring of 2 × 9 + 12 = 30, so their edges lie 11
  // and 15 pixels from the centre at 253.
  settings.plotSize = 9;
  chart.SetSettings(settings);
  // (172.5°, 5°) → (253, 97), away from the grid lines. Unmarked (100°, -40°) → (326, 142).
  chart.AddPoint(true, 172.5, 5);
  chart.AddPoint(false, 100, -40);
  ImageSurface s(438, 240);
  s.Draw([&] { chart.Draw(); });

  // Square frame lines at 242 and 264 (22 pixels apart), white inside.
  for (int x = 243; x <= 262; ++x) EXPECT_TRUE(uitest::IsWhite(s.PixelAt(x, 97))) << x;
  EXPECT_FALSE(uitest::IsWhite(s.PixelAt(242, 97)));
  EXPECT_FALSE(uitest::IsWhite(s.PixelAt(264, 97)));
  // Ring outline centred on 238 and 268 (30 pixels apart), green between it and the square.
  EXPECT_TRUE(Near(s.PixelAt(240, 97), 0, 255, 0));
  EXPECT_TRUE(Near(s.PixelAt(266, 97), 0, 255, 0));
  EXPECT_FALSE(IsChartBlack(s.PixelAt(237, 97)));
  EXPECT_FALSE(IsChartBlack(s.PixelAt(268, 97)));
  EXPECT_TRUE(IsChartBlack(s.PixelAt(236, 97)));
  EXPECT_TRUE(IsChartBlack(s.PixelAt(269, 97)));
  // The unmarked point has its square and no ring.
  EXPECT_TRUE(uitest::IsWhite(s.PixelAt(326, 142)));
  // 13 pixels out lies between the square's edge at 11 and where a ring would run at 15; a marked
  // point would show green here.
  EXPECT_TRUE(IsChartBlack(s.PixelAt(326 - 13, 142)));
  // White margins, black plot area.
  EXPECT_TRUE(uitest::IsWhite(s.PixelAt(3, 3)));
  EXPECT_TRUE(IsChartBlack(s.PixelAt(74, 16)));
}

TEST(SkyCoverage, OverlaysDrawTheEclipticAndGalacticCurvesOnlyWhenOn) {
  ChartTestView view;
  CImgSkyCoverage chart;
  chart.SetView(&view);
  // Left untouched, because the default settings have both overlays on.
  SETTINGS_SKY_COVERAGE settings;
  chart.SetSettings(settings);
  ImageSurface on(438, 240);
  on.Draw([&] { chart.Draw(); });
  // The ecliptic at x - L = 47 (away from the galactic plane): y = 12 + 90 + 23.5 sin 47° = 119.2.
  int reddest = 0;
  // The strongest red over several rows is taken, since a smoothed line may spread over
  // neighbouring pixels and its computed height is not a whole number.
  for (int y = 115; y < 124; ++y) reddest = std::max(reddest, int(on.PixelAt(66 + 47, y).red));
  EXPECT_GT(reddest, 200);
  // The galactic plane crosses the equator at l = 0 → α 266.4°, δ −28.9°: x = 66 + 93.6, y = 12 + 118.9.
  int bluest = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    // Searches a 5 × 5 block around the computed crossing at about (159.6, 130.9).
    for (int dx = -2; dx <= 2; ++dx) bluest = std::max(bluest, int(on.PixelAt(159 + dx, 131 + dy).blue));
  }
  EXPECT_GT(bluest, 200);

  settings.ecliptic = settings.galacticPlane = 0;
  chart.SetSettings(settings);
  ImageSurface off(438, 240);
  off.Draw([&] { chart.Draw(); });
  // The same places are probed with the overlays off, which shows that the colour found before
  // came from the curves.
  for (int y = 115; y < 124; ++y) EXPECT_LT(off.PixelAt(66 + 47, y).red, 100) << y;
  EXPECT_LT(off.PixelAt(159, 131).blue, 100);
}

// The file is a little-endian version word followed by a 64-byte body: the two overlay flags at
// bytes 4 and 5, and the plot size as a 32-bit number from byte 8. Reading and writing are checked
// separately against the same bytes, so a matching mistake in both cannot hide.
TEST(SkyCoverage, SettingsFileMatchesHandWrittenBytesAndForeignVersionsKeepTheDefaults) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x01, 0x00,  // version 0x1FFFF
                                0x00, 0x01, 0x00, 0x00,  // ecliptic off, galactic on, padding
                                0x07, 0x00, 0x00, 0x00}; // plot size 7
  // The rest of the body is zero, and saving has to reproduce those bytes too, because the whole
  // file is compared.
  bytes.resize(4 + 64, 0);
  testsupport::WriteBytes(appData.File("settings_sky_coverage.dat"), bytes);
  SETTINGS_SKY_COVERAGE s;
  ASSERT_TRUE(ReadSkyCoverageSettings(&s));
  EXPECT_EQ(s.ecliptic, 0);
  EXPECT_EQ(s.galacticPlane, 1);
  EXPECT_EQ(s.plotSize, 7);
  // Removed so that the comparison sees a file made by the save and not the one written by hand.
  std::filesystem::remove(appData.File("settings_sky_coverage.dat"));
  ASSERT_TRUE(SaveSkyCoverageSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_sky_coverage.dat")), bytes);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } foreign[] = {
      {"version 0x20000", [&] { auto b = bytes; b[0] = 0; b[1] = 0; b[2] = 2; return b; }()},
      {"short body", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40)},
      {"version word only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)},
  };
  for (const Case& c : foreign) {
    testsupport::WriteBytes(appData.File("settings_sky_coverage.dat"), c.bytes);
    // A refused file still changes the record: the values 0, 1 and 7 read earlier have to give way
    // to the defaults 1, 1 and 3.
    EXPECT_FALSE(ReadSkyCoverageSettings(&s)) << c.what;
    EXPECT_EQ(s.ecliptic, 1) << c.what;
    EXPECT_EQ(s.galacticPlane, 1) << c.what;
    EXPECT_EQ(s.plotSize, 3) << c.what;
  }
  // A size the menu cannot set takes the default size.
  bytes[8] = 0xFF;
  // With byte 8 this makes the size 0x7F0000FF. Version and length are still right, so the read
  // succeeds and the size alone is replaced.
  bytes[11] = 0x7F;
  testsupport::WriteBytes(appData.File("settings_sky_coverage.dat"), bytes);
  EXPECT_TRUE(ReadSkyCoverageSettings(&s));
  EXPECT_EQ(s.plotSize, 3);
}

// Each menu action changes the setting, saves the file and updates the check marks in one call,
// with no separate save step. The bytes are read back at their file offsets: 4 for the ecliptic, 5
// for the galactic plane and 8 for the size.
TEST(SkyCoverage, MenuChangesWriteTheFileEachTimeAndCheckTheirEntries) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_sky_coverage.dat");
  ChartTestView view;
  CImgSkyCoverage chart;
  chart.SetView(&view);
  ChartTestNavigator navigator;
  ChartTestWindow window;
  window.chart = &chart;
  CSkyCoverageDlg dlg(&navigator);
  // The window comes before Init, which already reports the check marks through it.
  dlg.SetWnd(nullptr, &window);
  dlg.Init();
  EXPECT_TRUE(window.checks.at("onMenuOverlayEcliptic"));
  EXPECT_TRUE(window.checks.at("onMenuPlotSize3"));
  EXPECT_FALSE(window.checks.at("onMenuPlotSize9"));
  EXPECT_FALSE(std::filesystem::exists(path)) << "reading writes nothing";

  dlg.OnMenuOverlayEcliptic();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(testsupport::ReadBytes(path)[4], 0);
  EXPECT_FALSE(window.checks.at("onMenuOverlayEcliptic"));
  // Deleting the file makes its return proof of a second write; otherwise the first one could be
  // mistaken for it.
  std::filesystem::remove(path);
  dlg.OnMenuOverlayEcliptic();
  ASSERT_TRUE(std::filesystem::exists(path)) << "the second toggle writes again";
  EXPECT_EQ(testsupport::ReadBytes(path)[4], 1);
  EXPECT_EQ(dlg.GetSettings().ecliptic, 1);
  EXPECT_TRUE(window.checks.at("onMenuOverlayEcliptic"));

  dlg.SetPlotSize(9);
  EXPECT_EQ(testsupport::ReadBytes(path)[8], 9);
  // The sizes act as a group: checking 9 has to uncheck 3.
  EXPECT_TRUE(window.checks.at("onMenuPlotSize9"));
  EXPECT_FALSE(window.checks.at("onMenuPlotSize3"));
  dlg.OnMenuOverlayGalacticPlane();
  EXPECT_EQ(testsupport::ReadBytes(path)[5], 0);
  EXPECT_FALSE(window.checks.at("onMenuOverlayGalacticPlane"));
}

TEST(SkyCoverage, RefreshPlotsDatasetsWithBothCentreValuesAndClicksSelectTheNearest) {
  testsupport::ScopedAppData appData;
  ChartTestView view;
  CImgSkyCoverage chart;
  chart.SetView(&view);
  ChartTestNavigator navigator;
  // The second dataset lacks its declination and the fourth its right ascension, so two are
  // plotted. Chart indexes therefore differ from dataset indexes: point 1 is dataset 2.
  navigator.datasets = {ChartDataset(100, 20), ChartDataset(150, 20, true, false), ChartDataset(200, -10), ChartDataset(0, 0, false, true)};
  ChartTestWindow window;
  window.chart = &chart;
  CSkyCoverageDlg dlg(&navigator);
  dlg.SetWnd(nullptr, &window);
  dlg.Init();
  EXPECT_TRUE(chart.Points().empty()) << "empty until the first refresh";
  dlg.Refresh();
  ASSERT_EQ(chart.Points().size(), 2u);
  EXPECT_DOUBLE_EQ(chart.Points()[1].ra, 200);
  EXPECT_GT(view.redraws, 0);

  // A click 3° from the second plotted dataset (200, -10) selects it: (203, -10) in the view.
  const SkyCoveragePlotArea a = CImgSkyCoverage::PlotArea(438, 240);
  CImgSkyCoverage::SkyToView(a, 203, -10, &view.mouseX, &view.mouseY);
  // A click runs from the chart, which turns the mouse position into sky coordinates, through this
  // handler and the dialog to the navigator's SelectNearest.
  chart.SetClickHandler([&](double ra, double dec) { dlg.OnClick(ra, dec); });
  chart.OnMouseUp();
  // The mark is set on the navigator's dataset; refreshing takes the datasets again, so that the
  // chart's point carries it too.
  dlg.Refresh();
  EXPECT_TRUE(navigator.datasets[2].marked);
  EXPECT_TRUE(chart.Points()[1].marked);
  // 5° away from every dataset: every mark is cleared.
  CImgSkyCoverage::SkyToView(a, 205, -10, &view.mouseX, &view.mouseY);
  chart.OnMouseUp();
  for (const SkyCoverageDataset& d : navigator.datasets) EXPECT_FALSE(d.marked);
  // Outside the plot area nothing happens.
  navigator.datasets[0].marked = true;
  // x = 30 lies in the left margin, before the plot's edge at 66. Had the click been passed on, it
  // would have cleared the mark set above.
  view.mouseX = 30;
  view.mouseY = 100;
  chart.OnMouseUp();
  EXPECT_TRUE(navigator.datasets[0].marked);

  // The source is now null, and the refresh has to drop the old points instead of leaving them on
  // the chart.
  navigator.present = false;
  dlg.Refresh();
  EXPECT_TRUE(chart.Points().empty()) << "without the navigator the chart is emptied";
}

// Distances are measured on the sphere, so right ascension counts less towards the poles: 20° at
// declinations of 80° and 82° shrink to about 3.1°, and with the 2° between them make 3.7°. The
// result is an index into the full list, with skipped datasets counted, or -1 when none is near
// enough.
TEST(SkyCoverage, NearestDatasetSkipsUnknownCentresAndMeasuresAcrossZeroHours) {
  const std::vector<SkyCoverageDataset> datasets = {ChartDataset(359, 0), ChartDataset(10, 0), ChartDataset(1, 0, false, true),
                                                    ChartDataset(50, 80)};
  struct Case {
    double ra, dec;
    int index;
  } cases[] = {
      {1.5, 0, 0},  // 2.5° across 0 h from 359°, 8.5° from 10°; the unknown one at 1° is skipped
      {7, 0, 1},    // 3° from 10°
      {5, 0, -1},   // 5° from both
      {70, 82, 3},  // near the pole 20° of right ascension are 3.7°
      {80, 83, -1}, // and 30° with 3° of declination are 5.3°
  };
  for (const Case& c : cases) EXPECT_EQ(NearestSkyCoverageDataset(datasets, c.ra, c.dec), c.index) << c.ra;
  // An empty list gives the same -1, so callers need one check before they use the index.
  EXPECT_EQ(NearestSkyCoverageDataset({}, 0, 0), -1);
}
