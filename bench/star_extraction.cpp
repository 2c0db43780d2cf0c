// Star extraction of a 4096 x 4096 field of 3,000 stars on a noisy sky, with the own pipeline at
// bin factors 1 and 2 and with libastrometry's image2xy; processor kernels over all cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "astrometry/smooth_and_bin.h"
#include "astrometry/star_extraction.h"
#include "astrometry/xy_source_extractor.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"

namespace {

constexpr int kSize = 4096;
constexpr int kStars = 3000;

std::vector<uint16_t> RenderField() {
  std::mt19937 generator(17);
  std::normal_distribution<double> noise(0.0, 12.0);
  std::uniform_real_distribution<double> position(30, kSize - 30), magnitude(0, 4);
  std::vector<double> image(static_cast<size_t>(kSize) * kSize, 1000.0);
  for (auto& v : image) v += noise(generator);
  const double sigma = 1.6;
  for (int i = 0; i < kStars; ++i) {
    const double cx = position(generator), cy = position(generator);
    const double amplitude = 40000 * std::pow(10.0, -0.4 * magnitude(generator) * 1.5);
    for (int y = static_cast<int>(cy) - 8; y <= static_cast<int>(cy) + 8; ++y) {
      for (int x = static_cast<int>(cx) - 8; x <= static_cast<int>(cx) + 8; ++x) {
        const double r2 = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy);
        image[static_cast<size_t>(y) * kSize + x] += amplitude * std::exp(-r2 / (2 * sigma * sigma));
      }
    }
  }
  std::vector<uint16_t> pixels(image.size());
  for (size_t i = 0; i < image.size(); ++i) pixels[i] = static_cast<uint16_t>(std::clamp(image[i], 0.0, 65535.0));
  return pixels;
}

// One image over a processor-only context holding the field.
struct Field {
  GpuContext context;
  CImgData image;
  Field() {
    static const std::vector<uint16_t> pixels = RenderField();
    context.Init(pixels.size() * 2, 1, kSize, kSize, true, false);
    std::memcpy(context.GetHostBuffer(), pixels.data(), pixels.size() * 2);
    image.AttachBuffer(&context);
    image.SetSize(kSize, kSize);
    image.SetPixels(context.GetHostBuffer());
  }
};

void BM_ExtractStars(benchmark::State& state) {
  Field field;
  const int bin = static_cast<int>(state.range(0));
  std::vector<uint16_t> binned(static_cast<size_t>(BinnedSize(kSize, bin)) * BinnedSize(kSize, bin));
  const int slices = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  size_t found = 0;
  for (auto _ : state) {
    ExtractedStarList stars;
    ExtractStars(nullptr, &field.image, 0, field.image.GetPixels(), &stars, kMaxExtractedStars, bin, bin == 1, true,
                 bin > 1 ? binned.data() : nullptr, slices);
    found = stars.size();
  }
  state.counters["stars"] = static_cast<double>(found);
}
BENCHMARK(BM_ExtractStars)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ExtractSourcesXY(benchmark::State& state) {
  Field field;
  size_t found = 0;
  for (auto _ : state) {
    std::vector<XY_SOURCE> sources;
    ExtractSourcesXY(field.image.GetPixels(), kSize, kSize, 1, &sources);
    found = sources.size();
  }
  state.counters["stars"] = static_cast<double>(found);
}
BENCHMARK(BM_ExtractSourcesXY)->Unit(benchmark::kMillisecond);

}  // namespace
