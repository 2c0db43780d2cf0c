// Frames per second of the image viewer's base picture: a 4096 x 4096 frame rendered into a
// 1536 x 768 view in four row-interleaved slices, as on every pan and zoom.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "viewer/render_slice.h"

namespace {

constexpr int kImage = 4096;

const std::vector<uint16_t>& Frame() {
  static const std::vector<uint16_t> pixels = [] {
    std::vector<uint16_t> p(static_cast<size_t>(kImage) * kImage);
    std::mt19937 rng(1);
    std::normal_distribution<double> sky(1000, 20);
    for (auto& v : p) v = static_cast<uint16_t>(std::lround(sky(rng)));
    return p;
  }();
  return pixels;
}

// Arguments: zoom (32 = 1x), pixel mode (100 grey, 102 false colour), rotation in degrees.
void BM_RenderView(benchmark::State& state) {
  std::vector<uint32_t> out(1536 * 768);
  RENDER_SLICE s;
  s.source = Frame().data();
  s.output = out.data();
  s.imageWidth = s.viewWidth = kImage;
  s.imageHeight = s.viewHeight = kImage;
  s.outWidth = 1536;
  s.outHeight = 768;
  s.mapping = CenteredMapping(state.range(0) / 32.0, kImage / 2, kImage / 2, kImage, kImage, 1536, 768);
  s.levels = ComputeDisplayLevels(0, 0, 1000, 20, false);
  s.pixelMode = static_cast<int>(state.range(1));
  if (state.range(2) != 0) {
    const double a = state.range(2) * 3.14159265358979 / 180;
    s.orientation = {false, false, true, a, std::cos(a), std::sin(a)};
  }
  for (auto _ : state) {
    RenderSlices(s, 4);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderView)
    ->Args({32, 100, 0})
    ->Args({8, 100, 0})
    ->Args({128, 100, 0})
    ->Args({32, 102, 0})
    ->Args({32, 100, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
