// The satellite plot's background: one 1600 x 1000 view of a 4096 x 2048 world map with a heat
// grid rendered pixel by pixel, beside Cairo painting the same map scaled with nearest filtering
// into a surface of the same size, in the same run.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "satellites/view_plot_sat.h"

namespace {
constexpr int kMapW = 4096, kMapH = 2048, kViewW = 1600, kViewH = 1000;

// Supplies fixed answers for the plot's queries, so its setters and notifications can do nothing.
class BenchHost : public PlotSatHost {
 public:
  // The Cairo benchmark paints unscaled at fixed offsets, so this zoom and the centre below must
  // change together with them to keep the two views alike.
  int GetZoom() override { return 32; }
  // With this centre the view spans map columns 1248 to 2847 and rows 524 to 1523, wholly inside
  // the map.
  void GetCentre(int* x, int* y) override { *x = kMapW / 2, *y = kMapH / 2; }
  void SetCentre(int, int) override {}
  void SetMapSize(int, int) override {}
  PlotSatOptions GetOptions() override { return {}; }
  bool HasPlotControl() override { return true; }
  int GetPlotKind() override { return PLOT_KIND_WORLD_MAP; }
  void SelectPlotKind(int) override {}
  void GetHeatmapCountRange(int* lo, int* hi) override { *lo = 1, *hi = 10; }
  std::string GetStatusText() override { return {}; }
  void ShowTimeFraction(double) override {}
  void AdjustZoom(int) override {}
  void UpdateCursorInfo(const std::string&) override {}
  bool GetHomeSite(double*, double*) override { return false; }
  std::string GetWorldMapPath() override { return {}; }
  CPlotSatCompareDlg* ShowSatelliteComparison() override { return nullptr; }
  void CloseSatelliteComparison() override {}
  double GetPresentTime() override { return 0; }
};

RgbaBitmap PatternMap() {
  RgbaBitmap map(kMapW, kMapH);
  // Keeps bits 24 to 31 of the product, a repeatable scatter of bytes: k = 1 gives 158, k = 2
  // gives 60.
  for (size_t k = 0; k < map.pixels.size(); ++k) map.pixels[k] = static_cast<uint8_t>(k * 2654435761u >> 24);
  return map;
}

void BM_PlotSatRenderWithHeatmap(benchmark::State& state) {
  // Declared before the plot, so it is destroyed after the plot that holds its address.
  BenchHost host;
  CViewPlotSat plot;
  plot.SetHost(&host);
  plot.SetWorldMapBitmap(PatternMap());
  std::vector<uint8_t> grid(CViewPlotSat::kHeatmapBytes);
  // Even bytes cycle through 0 to 12, going outside the host's 1 to 10 range at both ends; odd
  // bytes stay 0.
  for (size_t k = 0; k < grid.size(); k += 2) grid[k] = static_cast<uint8_t>(k % 13);
  plot.SetHeatmap(grid.data());
  plot.SetBufferSize(kViewW + CViewPlotSat::kBufferMargin, kViewH + CViewPlotSat::kBufferMargin);
  plot.SetViewSize(kViewW, kViewH);
  for (auto _ : state) {
    plot.Render();
    int w = 0, h = 0;
    benchmark::DoNotOptimize(plot.GetPixels(&w, &h));
  }
}
BENCHMARK(BM_PlotSatRenderWithHeatmap)->Unit(benchmark::kMillisecond);

void BM_CairoNearestScaledMap(benchmark::State& state) {
  const RgbaBitmap map = PatternMap();
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMapW, kMapH);
  cairo_surface_flush(source);
  uint8_t* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  for (int y = 0; y < kMapH; ++y)
    for (int x = 0; x < kMapW; ++x) {
      const uint8_t* p = map.Pixel(x, y);
      // RGB24 is a native-endian 32-bit word with red in bits 16 to 23, so bytes 0, 158, 60 become
      // 0x009E3C. The stride counts bytes, hence the row offset is added before the cast.
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
  // Cairo must be told that the pixels were written directly, or it may use stale contents.
  cairo_surface_mark_dirty(source);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewW, kViewH);
  cairo_t* cr = cairo_create(target);
  for (auto _ : state) {
    // The same view: map pixel (1248, 524) at the top left, one view pixel a map pixel.
    cairo_save(cr);
    // The negative offsets place the map's origin up and left of the target.
    cairo_set_source_surface(cr, source, -1248, -524);
    // Each cairo_set_source_surface call makes a new pattern with the default filter, so the
    // filter is set again after it on every pass.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
}
BENCHMARK(BM_CairoNearestScaledMap)->Unit(benchmark::kMillisecond);
}  // namespace
