// Reading FITS frames into 16-bit memory, beside cfitsio's fits_read_img to float on the same
// files: a 4096 x 4096 16-bit frame, a 4096 x 4096 32-bit float frame, and the 35 real 1024 x 1024
// frames of the shared data. The files are written once, outside the timed loops, and are in the
// page cache when timed. Each Norvex line prints x_cfitsio, cfitsio's time over Norvex's.
#include <benchmark/benchmark.h>
#include <fitsio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "image/fits_frame.h"

namespace {

constexpr long kSize = 4096;

// Writes a kSize x kSize frame of sky 1000 with noise of 10 and returns its path.
std::string WriteFrame(const std::string& path, int bitpix) {
  std::filesystem::remove(path);
  std::vector<float> sky(static_cast<size_t>(kSize) * kSize);
  std::mt19937 rng(3);
  std::normal_distribution<float> noise(1000.0f, 10.0f);
  for (float& v : sky) v = noise(rng);
  fitsfile* f = nullptr;
  int status = 0;
  long axes[2] = {kSize, kSize};
  fits_create_file(&f, path.c_str(), &status);
  fits_create_img(f, bitpix == 16 ? USHORT_IMG : FLOAT_IMG, 2, axes, &status);
  fits_write_img(f, TFLOAT, 1, static_cast<LONGLONG>(sky.size()), sky.data(), &status);
  fits_close_file(f, &status);
  if (status != 0) fits_report_error(stderr, status);
  return path;
}

std::vector<std::string> FrameFiles(const std::string& which) {
  static const std::string dir = std::filesystem::temp_directory_path() / ("norvex_bench_fits_" + std::to_string(getpid()));
  static const struct Cleanup {
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup;
  static std::map<std::string, std::vector<std::string>> files;
  auto found = files.find(which);
  if (found != files.end()) return found->second;
  std::filesystem::create_directories(dir);
  std::vector<std::string>& list = files[which];
  if (which == "u16_4096") list = {WriteFrame(dir + "/u16.fits", 16)};
  if (which == "f32_4096") list = {WriteFrame(dir + "/f32.fits", -32)};
#ifdef NORVEX_SHARED_DIR
  if (which == "real_35") {
    const std::filesystem::path real = std::filesystem::path(NORVEX_SHARED_DIR) / "data/fits/2713_Luxembourg_WAO_20181013";
    if (std::filesystem::is_directory(real)) {
      for (const auto& entry : std::filesystem::directory_iterator(real)) list.push_back(entry.path());
    }
    std::sort(list.begin(), list.end());
  }
#endif
  return list;
}

std::map<std::string, double> g_cfitsioSeconds;

double SecondsPerIteration(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

bool CfitsioRead(const std::string& path, std::vector<float>* pixels) {
  fitsfile* f = nullptr;
  int status = 0, anynul = 0;
  long axes[2] = {0, 0};
  fits_open_file(&f, path.c_str(), READONLY, &status);
  fits_get_img_size(f, 2, axes, &status);
  const LONGLONG count = static_cast<LONGLONG>(axes[0]) * axes[1];
  if (status == 0 && pixels->size() < static_cast<size_t>(count)) pixels->resize(static_cast<size_t>(count));
  fits_read_img(f, TFLOAT, 1, count, nullptr, pixels->data(), &anynul, &status);
  fits_close_file(f, &status);
  return status == 0;
}

// Norvex's load path: the frame read into the 16-bit plane (sized from the header here, as the
// image object does before it reads).
bool NorvexRead(const std::string& path, std::vector<uint16_t>* pixels) {
  CFITSHeader header;
  int width = 0, height = 0;
  if (!header.ReadFile(path, false) || !header.GetInt("NAXIS1", &width) || !header.GetInt("NAXIS2", &height)) {
    return false;
  }
  const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (pixels->size() < count) pixels->resize(count);
  FITS_FRAME frame;
  frame.path = path;
  return ReadFITSFrameToUShort(&frame, pixels->data(), width, height);
}

// Reads every file once untimed (page cache warm, output sized), then times whole passes.
template <class Pixel>
void TimeReads(benchmark::State& state, const std::string& which,
               bool (*read)(const std::string&, std::vector<Pixel>*), double* seconds) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  std::vector<Pixel> pixels;
  for (const std::string& path : files) {
    if (!read(path, &pixels)) return state.SkipWithError("read failed");
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const std::string& path : files) read(path, &pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  *seconds = SecondsPerIteration(state, start);
  state.counters["ms_per_read"] = *seconds * 1e3;
}

void BM_Cfitsio(benchmark::State& state, const std::string& which) {
  double seconds = 0;
  TimeReads<float>(state, which, CfitsioRead, &seconds);
  g_cfitsioSeconds[which] = seconds;
}

void BM_Norvex(benchmark::State& state, const std::string& which) {
  double seconds = 0;
  TimeReads<uint16_t>(state, which, NorvexRead, &seconds);
  if (g_cfitsioSeconds.count(which) && seconds > 0) state.counters["x_cfitsio"] = g_cfitsioSeconds[which] / seconds;
}

}  // namespace

// Each peer before Norvex, so that the Norvex line can print the ratio.
BENCHMARK_CAPTURE(BM_Cfitsio, u16_4096, std::string("u16_4096"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Norvex, u16_4096, std::string("u16_4096"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Cfitsio, f32_4096, std::string("f32_4096"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Norvex, f32_4096, std::string("f32_4096"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Cfitsio, real_35, std::string("real_35"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Norvex, real_35, std::string("real_35"))->Unit(benchmark::kMillisecond)->UseRealTime();
