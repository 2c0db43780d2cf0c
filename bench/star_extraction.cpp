// Star extraction of a 4096 x 4096 field of 3,000 stars on a noisy sky, with the own pipeline at
// bin factors 1 and 2 and with libastrometry's image2xy; processor kernels over all cores (sep has
// no parallel form to set beside these). Then, on one thread each, the processor time of the own
// pipeline on 1024 x 1024 and 4096 x 4096 fields beside sep's C core on the same pixels:
// sep.extract alone (python3-sep through bench/sep_extract.py), its background subtracted before
// the timer, at the level the own extractor uses (mean + 3 sigma of the sampled background); x_sep
// is sep's time over the own, stars_vs_sep the ratio of the star counts. Each side extracts once
// before its timer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "astrometry/smooth_and_bin.h"
#include "astrometry/star_extraction.h"
#include "astrometry/xy_source_extractor.h"
#include "compute/gpu_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "platform/machine.h"

namespace {

constexpr int kSize = 4096;
constexpr int kStars = 3000;

// A size x size field with kStars stars per 4096^2.
std::vector<uint16_t> RenderField(int size = kSize) {
  std::mt19937 generator(17);
  std::normal_distribution<double> noise(0.0, 12.0);
  std::uniform_real_distribution<double> position(30, size - 30), magnitude(0, 4);
  std::vector<double> image(static_cast<size_t>(size) * size, 1000.0);
  for (auto& v : image) v += noise(generator);
  const double sigma = 1.6;
  const int stars = static_cast<int>(static_cast<int64_t>(kStars) * size * size / (int64_t{kSize} * kSize));
  for (int i = 0; i < stars; ++i) {
    const double cx = position(generator), cy = position(generator);
    const double amplitude = 40000 * std::pow(10.0, -0.4 * magnitude(generator) * 1.5);
    for (int y = static_cast<int>(cy) - 8; y <= static_cast<int>(cy) + 8; ++y) {
      for (int x = static_cast<int>(cx) - 8; x <= static_cast<int>(cx) + 8; ++x) {
        const double r2 = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy);
        image[static_cast<size_t>(y) * size + x] += amplitude * std::exp(-r2 / (2 * sigma * sigma));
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
  explicit Field(const std::vector<uint16_t>& pixels, int size) {
    context.Init(pixels.size() * 2, 1, size, size, true, false);
    std::memcpy(context.GetHostBuffer(), pixels.data(), pixels.size() * 2);
    image.AttachBuffer(&context);
    image.SetSize(size, size);
    image.SetPixels(context.GetHostBuffer());
  }
  Field() : Field(Pixels(), kSize) {}
  static const std::vector<uint16_t>& Pixels() {
    static const std::vector<uint16_t> pixels = RenderField();
    return pixels;
  }
};

// Processor seconds of the whole process, every thread.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

std::map<int, double> g_sepSeconds;
std::map<int, int> g_sepStars;

// The own extractor's detection level above the background of a field: its threshold
// (mean + 3 sigma of the sampled background, floored) less the sampled mean.
double ThresholdAboveBackground(const std::vector<uint16_t>& pixels, int size) {
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(pixels.data(), size, size, &mean, &sigma);
  return std::floor(mean + 3 * sigma) - mean;
}

// sep.extract alone on the background-subtracted field, at the own extractor's level: the
// script's processor seconds per extraction.
void BM_SepProcessorTime(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<uint16_t> pixels = size == kSize ? Field::Pixels() : RenderField(size);
  const std::filesystem::path raw =
      std::filesystem::temp_directory_path() / ("norvex_bench_sep_" + std::to_string(getpid()) + ".raw");
  {
    std::ofstream out(raw, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 2));
  }
  const double threshold = ThresholdAboveBackground(pixels, size);
  const int repeats = size >= 4096 ? 3 : 20;
  const std::string command = "/usr/bin/python3 " NORVEX_BENCH_DIR "/sep_extract.py " + raw.string() + " " +
                              std::to_string(size) + " " + std::to_string(repeats) + " " + std::to_string(threshold);
  double seconds = 0;
  int found = 0;
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr || fscanf(pipe, "%lf %d", &seconds, &found) != 2) {
      if (pipe != nullptr) pclose(pipe);
      std::filesystem::remove(raw);
      return state.SkipWithError("sep_extract.py failed (is python3-sep installed?)");
    }
    pclose(pipe);
  }
  std::filesystem::remove(raw);
  g_sepSeconds[size] = seconds;
  g_sepStars[size] = found;
  state.counters["cpu_ms"] = seconds * 1e3;
  state.counters["stars"] = found;
  state.counters["level"] = threshold;
}
BENCHMARK(BM_SepProcessorTime)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(1);

// The own pipeline on the same field: processor milliseconds per extraction (all threads), and
// x_sep, sep's processor time over it.
void BM_ExtractStarsProcessorTime(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<uint16_t> pixels = size == kSize ? Field::Pixels() : RenderField(size);
  Field field(pixels, size);
  const int slices = 1;
  size_t found = 0;
  // One extraction before the timer, as the sep script runs one: the image object's layers are
  // made on its first extraction and kept for the frames after it.
  {
    ExtractedStarList stars;
    ExtractStars(nullptr, &field.image, 0, field.image.GetPixels(), &stars, kMaxExtractedStars, 1, true, true,
                 nullptr, slices);
  }
  const double start = ProcessSeconds();
  for (auto _ : state) {
    ExtractedStarList stars;
    ExtractStars(nullptr, &field.image, 0, field.image.GetPixels(), &stars, kMaxExtractedStars, 1, true, true,
                 nullptr, slices);
    found = stars.size();
  }
  const double seconds = (ProcessSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = seconds * 1e3;
  state.counters["stars"] = static_cast<double>(found);
  if (g_sepSeconds.count(size) && seconds > 0) state.counters["x_sep"] = g_sepSeconds[size] / seconds;
  if (g_sepStars[size] > 0) state.counters["stars_vs_sep"] = static_cast<double>(found) / g_sepStars[size];
}
BENCHMARK(BM_ExtractStarsProcessorTime)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_ExtractStars(benchmark::State& state) {
  Field field;
  const int bin = static_cast<int>(state.range(0));
  std::vector<uint16_t> binned(static_cast<size_t>(BinnedSize(kSize, bin)) * BinnedSize(kSize, bin));
  const int slices = platform::ProcessorCount();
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
