// The satellite plot's raster background: map sampling, borders, sky and ground, heat colours and
// the world map file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "satellites/fake_plot_sat_host.h"
#include "satellites/view_plot_sat.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tiff_file.h"

namespace {
using testsupport::FakePlotSatHost;

// A map whose pixels encode their own column (12 bits) and row (11 bits) in red, green and blue.
RgbaBitmap CoordinateMap(int w, int h) {
  RgbaBitmap map(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 12;
      uint8_t* p = map.Pixel(x, y);
      p[0] = v & 0xFF;
      p[1] = (v >> 8) & 0xFF;
      p[2] = (v >> 16) & 0xFF;
      p[3] = 0xFF;
    }
  return map;
}

class PlotSatBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot.SetHost(&host);
    plot.SetViewSize(800, 600);
    buffer.assign(800 * 600 * 4, 0x11);
  }
  const uint8_t* Pixel(int j, int i) const { return buffer.data() + (static_cast<size_t>(i) * 800 + j) * 4; }
  // The map pixel a view pixel shows, from the coordinate map's colours.
  std::pair<int, int> Sampled(int j, int i) const {
    const uint8_t* p = Pixel(j, i);
    const uint32_t v = p[0] | p[1] << 8 | p[2] << 16;
    return {static_cast<int>(v & 0xFFF), static_cast<int>(v >> 12)};
  }
  bool IsRgb(int j, int i, uint8_t r, uint8_t g, uint8_t b) const {
    const uint8_t* p = Pixel(j, i);
    return p[0] == r && p[1] == g && p[2] == b && p[3] == 0xFF;
  }
  // A heat grid with one count in each layer at the world map cell of map pixel (2048, 1024).
  static std::vector<uint8_t> Grid(int layer, uint16_t count, int row = 90, int column = 180) {
    std::vector<uint8_t> grid(CViewPlotSat::kHeatmapBytes, 0);
    const size_t element = static_cast<size_t>(layer) * 64800 + row * 360 + column;
    std::memcpy(grid.data() + element * 2, &count, 2);
    return grid;
  }

  testsupport::RecordingMessageBox alerts;
  FakePlotSatHost host;
  CViewPlotSat plot;
  std::vector<uint8_t> buffer;
};

TEST_F(PlotSatBackgroundTest, WorldMapSamplesTheCentredMap) {
  ASSERT_TRUE(plot.SetWorldMapBitmap(CoordinateMap(4096, 2048)));
  EXPECT_EQ(host.mapW, 4096);  // the viewer is told the size and recentres
  EXPECT_EQ(host.centreY, 1024);
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_WORLD_MAP);
  EXPECT_EQ(Sampled(0, 0), std::make_pair(1648, 724));
  EXPECT_EQ(Sampled(400, 300), std::make_pair(2048, 1024));
  EXPECT_EQ(Sampled(799, 599), std::make_pair(2447, 1323));
  host.zoom = 64;  // two view pixels a map pixel
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_WORLD_MAP);
  EXPECT_EQ(Sampled(400, 300), std::make_pair(2048, 1024));
  EXPECT_EQ(Sampled(401, 301), std::make_pair(2048, 1024));
  EXPECT_EQ(Sampled(0, 0), std::make_pair(1848, 874));
}

TEST_F(PlotSatBackgroundTest, BorderBeyondTheMapIsBlack) {
  plot.SetWorldMapBitmap(CoordinateMap(4096, 2048));
  host.zoom = 4;  // the map is 512 x 256 view pixels in the middle of the view
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_WORLD_MAP);
  EXPECT_TRUE(IsRgb(0, 0, 0, 0, 0));
  EXPECT_TRUE(IsRgb(143, 300, 0, 0, 0));
  EXPECT_TRUE(IsRgb(400, 171, 0, 0, 0));
  EXPECT_EQ(Sampled(144, 172), std::make_pair(0, 0));
  EXPECT_EQ(Sampled(655, 427), std::make_pair(4088, 2040));
  EXPECT_TRUE(IsRgb(656, 300, 0, 0, 0));
}

TEST_F(PlotSatBackgroundTest, KindsAndTheMissingMap) {
  // Without a map every kind is black.
  host.kind = PLOT_KIND_ALT_AZ;
  plot.RenderBackground(buffer.data(), 800, 600);
  EXPECT_TRUE(IsRgb(400, 100, 0, 0, 0));
  plot.SetWorldMapBitmap(CoordinateMap(4096, 2048));
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_ALT_AZ);
  EXPECT_TRUE(IsRgb(400, 299, 0x00, 0x53, 0x77));  // map row 1023: sky
  EXPECT_TRUE(IsRgb(400, 300, 0x0B, 0x95, 0x5A));  // map row 1024, the middle: ground
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_RA_DEC);
  EXPECT_TRUE(IsRgb(10, 10, 0x40, 0x40, 0x40));
  // Without the plot control the buffer is left as it was.
  host.plotControl = false;
  std::fill(buffer.begin(), buffer.end(), 0x22);
  plot.RenderBackground(buffer.data(), 800, 600);
  EXPECT_EQ(Pixel(5, 5)[0], 0x22);
}

TEST_F(PlotSatBackgroundTest, HeatCountsAgainstTheLimits) {
  plot.SetWorldMapBitmap(CoordinateMap(4096, 2048));
  host.minCount = 5;
  host.maxCount = 10;
  const struct {
    uint16_t first, second;
    bool shadow;
    bool coloured;
    uint8_t r, g, b;
  } cases[] = {
      {4, 0, true, false, 0, 0, 0},           // below the minimum: the map pixel stays
      {5, 0, true, true, 0x00, 0xFF, 0x00},   // 5 of 0..10: green
      {10, 0, true, true, 0xFF, 0x65, 0x65},  // at the maximum: the value for 9
      {60000, 0, true, true, 0xFF, 0x65, 0x65},
      {3, 2, true, true, 0x00, 0xFF, 0x00},   // both layers: 5
      {3, 2, false, false, 0, 0, 0},          // shadow off: only the first layer, 3
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> grid = Grid(2, c.first);
    const std::vector<uint8_t> second = Grid(5, c.second);
    for (size_t k = 0; k < grid.size(); ++k) grid[k] |= second[k];
    plot.SetHeatmap(grid.data());
    host.options.shadow = c.shadow;
    plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_WORLD_MAP);
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.second << " shadow " << c.shadow);
    if (c.coloured)
      EXPECT_TRUE(IsRgb(400, 300, c.r, c.g, c.b));
    else
      EXPECT_EQ(Sampled(400, 300), std::make_pair(2048, 1024));
  }
}

TEST_F(PlotSatBackgroundTest, SpaceViewsCountZero) {
  plot.SetWorldMapBitmap(CoordinateMap(4096, 2048));
  plot.SetHeatmap(Grid(1, 9).data());
  host.minCount = 0;  // value 0 is coloured: black everywhere
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_TOP_VIEW);
  EXPECT_TRUE(IsRgb(400, 100, 0, 0, 0));
  EXPECT_TRUE(IsRgb(400, 500, 0, 0, 0));
  host.minCount = 1;  // value 0 is not: sky and ground
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_SIDE_VIEW);
  EXPECT_TRUE(IsRgb(400, 100, 0x00, 0x53, 0x77));
  EXPECT_TRUE(IsRgb(400, 500, 0x0B, 0x95, 0x5A));
}

TEST_F(PlotSatBackgroundTest, NullGridKeepsTheLastAndClearDropsIt) {
  plot.SetWorldMapBitmap(CoordinateMap(4096, 2048));
  host.minCount = 0;
  plot.SetHeatmap(Grid(0, 5, 90, 0).data());  // RA/Dec layer, RA 0 at the equator
  plot.SetHeatmap(nullptr);
  // Map pixel (0, 1024) on the RA/Dec kind: view (0, 300) with the centre at (400, 1024).
  host.centreX = 400;
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_RA_DEC);
  EXPECT_TRUE(IsRgb(0, 300, 0x00, 0xFF, 0x00));
  EXPECT_TRUE(IsRgb(50, 50, 0, 0, 0));  // minimum 0: every other cell is black
  plot.Clear();
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_RA_DEC);
  EXPECT_TRUE(IsRgb(0, 300, 0x40, 0x40, 0x40));
}

TEST_F(PlotSatBackgroundTest, WorldMapFile) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("world.tif");
  host.worldMapPath = path;
  const size_t before = alerts.Count();
  EXPECT_FALSE(plot.LoadWorldMap());  // missing
  ASSERT_EQ(alerts.Count(), before + 1);
  EXPECT_EQ(alerts.Alerts().back().request.text, "Failed to load World Map image file.");
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  EXPECT_FALSE(plot.LoadWorldMap());
  EXPECT_FALSE(plot.IsMapLoaded());
  EXPECT_EQ(plot.MapWidth(), 4096);
  // An 8 x 4 RGB TIFF whose pixel (x, y) is (10 x, 20 y, 7).
  ASSERT_TRUE(testsupport::WriteRgbTiff(path, 8, 4, [](int x, int y, uint8_t* rgb) {
    rgb[0] = static_cast<uint8_t>(10 * x);
    rgb[1] = static_cast<uint8_t>(20 * y);
    rgb[2] = 7;
  }));
  ASSERT_TRUE(plot.LoadWorldMap());
  EXPECT_EQ(plot.MapWidth(), 8);
  EXPECT_EQ(plot.MapHeight(), 4);
  EXPECT_EQ(host.centreX, 4);
  EXPECT_EQ(host.centreY, 2);
  host.zoom = 1024;  // 32 view pixels a map pixel: view (400, 300) shows map (4, 2)
  plot.RenderMapPixels(buffer.data(), 800, 600, PLOT_KIND_WORLD_MAP);
  EXPECT_TRUE(IsRgb(400, 300, 40, 40, 7));
  EXPECT_TRUE(IsRgb(400 - 32 * 4, 300 - 32 * 2, 0, 0, 7));
}
}  // namespace
