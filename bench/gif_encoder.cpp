// Frames per second of adding a 1536 x 768 view to an animated GIF, as the recorder does on the
// main thread during display refreshes: a grey star-field picture (sky noise, a gradient and a few
// hundred stars) that moves by a pixel between frames, at quality High (depth 16) and Low (depth 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "image/gif_encoder.h"

namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 768;

// Two views of one field, the second moved one pixel to the right.
const std::vector<std::vector<uint8_t>>& Views() {
  static const std::vector<std::vector<uint8_t>> views = [] {
    std::mt19937 rng(3);
    std::normal_distribution<double> sky(0, 6);
    std::uniform_real_distribution<double> at(0, 1);
    std::vector<double> grey(static_cast<size_t>(kWidth + 1) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x <= kWidth; ++x) grey[static_cast<size_t>(y) * (kWidth + 1) + x] = 40 + 0.02 * x + sky(rng);
    for (int s = 0; s < 400; ++s) {
      const double cx = at(rng) * kWidth, cy = at(rng) * kHeight, peak = 40 + at(rng) * 200;
      for (int y = std::max(0, static_cast<int>(cy) - 6); y < std::min(kHeight, static_cast<int>(cy) + 7); ++y)
        for (int x = std::max(0, static_cast<int>(cx) - 6); x < std::min(kWidth + 1, static_cast<int>(cx) + 7); ++x)
          grey[static_cast<size_t>(y) * (kWidth + 1) + x] +=
              peak * std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 4.5);
    }
    std::vector<std::vector<uint8_t>> out(2, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 255));
    for (int v = 0; v < 2; ++v)
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const double g = grey[static_cast<size_t>(y) * (kWidth + 1) + x + (v == 0 ? 1 : 0)];
          const auto level = static_cast<uint8_t>(std::clamp(std::lround(g), 0L, 255L));
          uint8_t* p = &out[static_cast<size_t>(v)][(static_cast<size_t>(y) * kWidth + x) * 4];
          p[0] = p[1] = p[2] = level;
        }
    return out;
  }();
  return views;
}

// Argument: the maximum depth (16 High, 8 Medium, 1 Low).
void BM_AddFrame(benchmark::State& state) {
  const auto& views = Views();
  const int depth = static_cast<int>(state.range(0));
  GifEncoder encoder;
  encoder.Begin(kWidth, kHeight);
  size_t k = 0;
  for (auto _ : state) {
    if (encoder.FrameCount() == 60) {
      // A recording of 60 frames ends; the next begins (not timed).
      state.PauseTiming();
      benchmark::DoNotOptimize(encoder.End());
      encoder.Begin(kWidth, kHeight);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(encoder.AddFrame(views[k++ % 2].data(), 3, depth, 0));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["depth"] = encoder.LastDepth();
}
BENCHMARK(BM_AddFrame)->Arg(16)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
