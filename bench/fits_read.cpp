// Reading FITS frames, like for like. Each case times three readers of the same files, in the
// same run and on the same threads:
//   cfitsio: fits_read_img into the file's own type (BITPIX 16 with BZERO 32768 into unsigned
//            16-bit, BITPIX -32 into float), tile-compressed files read directly;
//   Norvex:  the program's load into its 16-bit plane (a ".fz" file first expanded as an add
//            expands it, its tiles decoded on the pool, and the expanded file removed again
//            outside the timer; pinned to one core, the pool's threads share that core and the
//            processor time counts them all, so both sides have one core);
//   limit:   the file's bytes read straight through into a 256 KiB buffer that stays in cache.
// For a ".fz" case the NorvexExpand row times the expansion alone (the expanded file written, not
// read back), so that Norvex's time splits into expanding and reading.
// Files are written once, outside the timed loops, and are in the page cache when timed. Times are
// processor time per read (all threads of the process and its children), so the rows compare the
// work done; run pinned (`taskset -c 3 build/bench/bench_fits_read`) for one core each.
// x_cfitsio is cfitsio's time over Norvex's, of_limit the limit's time over Norvex's. The *_pool
// rows read the 35 real frames in wall time on every allowed processor: Norvex with its series
// read (as a run loads its images: at most eight files at a time, each worker taking the next),
// cfitsio and the limit one file per task of the pool. astropy's rows (astropy.io.fits, data forced into
// memory) come from /usr/bin/python3 when it runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fitsio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/status_log.h"
#include "image/fits_frame.h"
#include "image/frame_series_read.h"
#include "image/image_file_converter.h"
#include "image/tile_compressed_fits.h"
#include "platform/dispatch.h"

namespace {

namespace fs = std::filesystem;

const std::string& BenchDir() {
  static const std::string dir = fs::temp_directory_path() / ("norvex_bench_fits_" + std::to_string(getpid()));
  static const struct Cleanup {
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup;
  return dir;
}

// A size x size frame of sky 1000 with noise of 10 and a few bright stars.
std::string WriteFrame(const std::string& path, int bitpix, long size) {
  fs::remove(path);
  std::vector<float> sky(static_cast<size_t>(size) * size);
  std::mt19937 rng(3);
  std::normal_distribution<float> noise(1000.0f, 10.0f);
  for (float& v : sky) v = noise(rng);
  for (size_t i = 0; i < sky.size(); i += 9973) sky[i] = 40000.0f;
  fitsfile* f = nullptr;
  int status = 0;
  long axes[2] = {size, size};
  fits_create_file(&f, path.c_str(), &status);
  fits_create_img(f, bitpix == 16 ? USHORT_IMG : FLOAT_IMG, 2, axes, &status);
  fits_write_img(f, TFLOAT, 1, static_cast<LONGLONG>(sky.size()), sky.data(), &status);
  fits_close_file(f, &status);
  if (status != 0) fits_report_error(stderr, status);
  return path;
}

// The frame Rice-compressed by fpack (its defaults: Rice, rows as tiles, floats quantised).
std::string WriteRiceFrame(const std::string& path, int bitpix, long size) {
  const std::string plain = WriteFrame(path, bitpix, size);
  fs::remove(plain + ".fz");
  const std::string command = "fpack -r " + plain;
  if (std::system(command.c_str()) != 0) return {};
  fs::remove(plain);
  return plain + ".fz";
}

// The files of a case: "u16_1024", "f32_4096", "rice_u16_1024", ..., "real_35".
std::vector<std::string> FrameFiles(const std::string& which) {
  static std::map<std::string, std::vector<std::string>> files;
  auto found = files.find(which);
  if (found != files.end()) return found->second;
  fs::create_directories(BenchDir());
  std::vector<std::string>& list = files[which];
  const bool rice = which.rfind("rice_", 0) == 0;
  const std::string kind = rice ? which.substr(5) : which;
  const int bitpix = kind.rfind("u16", 0) == 0 ? 16 : -32;
  if (kind != "real_35") {
    const long size = std::stol(kind.substr(4));
    const std::string path = BenchDir() + "/" + which + ".fits";
    const std::string made = rice ? WriteRiceFrame(path, bitpix, size) : WriteFrame(path, bitpix, size);
    if (!made.empty()) list.push_back(made);
  }
#ifdef NORVEX_SHARED_DIR
  if (which == "real_35") {
    const fs::path real = fs::path(NORVEX_SHARED_DIR) / "data/fits/2713_Luxembourg_WAO_20181013";
    if (fs::is_directory(real)) {
      for (const auto& entry : fs::directory_iterator(real)) list.push_back(entry.path());
    }
    std::sort(list.begin(), list.end());
  }
#endif
  return list;
}

// Processor seconds of this process and of its waited-for children, every thread.
double ProcessorSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  }
  return total;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// cfitsio into the file's own type: unsigned 16-bit for BITPIX 16 (BZERO 32768), float otherwise.
bool CfitsioRead(const std::string& path, std::vector<uint8_t>* pixels) {
  fitsfile* f = nullptr;
  int status = 0, anynul = 0, bitpix = 0;
  long axes[2] = {0, 0};
  fits_open_image(&f, path.c_str(), READONLY, &status);
  fits_get_img_equivtype(f, &bitpix, &status);
  fits_get_img_size(f, 2, axes, &status);
  const LONGLONG count = static_cast<LONGLONG>(axes[0]) * axes[1];
  const bool u16 = bitpix == USHORT_IMG || bitpix == SHORT_IMG;
  const size_t bytes = static_cast<size_t>(count) * (u16 ? 2 : 4);
  if (status == 0 && pixels->size() < bytes) pixels->resize(bytes);
  fits_read_img(f, u16 ? TUSHORT : TFLOAT, 1, count, nullptr, pixels->data(), &anynul, &status);
  fits_close_file(f, &status);
  return status == 0;
}

// Norvex's load path: the frame read into the 16-bit plane (sized from the header, as the image
// object does before it reads).
bool NorvexReadPlain(const std::string& path, std::vector<uint8_t>* pixels) {
  CFITSHeader header;
  int width = 0, height = 0;
  if (!header.ReadFile(path, false) || !header.GetInt("NAXIS1", &width) || !header.GetInt("NAXIS2", &height)) {
    return false;
  }
  const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (pixels->size() < count * 2) pixels->resize(count * 2);
  FITS_FRAME frame;
  frame.path = path;
  return ReadFITSFrameToUShort(&frame, reinterpret_cast<uint16_t*>(pixels->data()), width, height);
}

// The conversion's status lines, not shown.
class QuietStatus : public StatusSink {
 public:
  void AddStatusLine(const std::string&, bool) override {}
  void ClearStatus() override {}
};

// A ".fz" file as an add takes it: expanded beside itself, then read.
bool NorvexRead(const std::string& path, std::vector<uint8_t>* pixels) {
  if (path.size() < 3 || path.compare(path.size() - 3, 3, ".fz") != 0) return NorvexReadPlain(path, pixels);
  static QuietStatus quiet;
  InstallStatusSink(&quiet);
  static const ImageFileConverter converter(DefaultConversionTools(), "");
  std::vector<std::string> expanded;
  return converter.FunpackFile(path, expanded) && NorvexReadPlain(expanded.front(), pixels);
}

// The expansion alone, written beside the ".fz" file as an add writes it.
bool NorvexExpand(const std::string& path, std::vector<uint8_t>*) {
  return ExpandTileCompressedFITS(path, path.substr(0, path.size() - 3));
}

// The limit: the file's bytes read straight through, 256 KiB at a time, into one buffer.
bool StraightRead(const std::string& path, std::vector<uint8_t>* buffer) {
  constexpr size_t kChunk = 256 * 1024;
  if (buffer->size() < kChunk) buffer->resize(kChunk);
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  ssize_t got = 0;
  while ((got = read(fd, buffer->data(), kChunk)) > 0) {
  }
  close(fd);
  return got == 0;
}

using Reader = bool (*)(const std::string&, std::vector<uint8_t>*);

// Expanded files an add leaves beside the ".fz" files, removed between reads (outside the timer).
void RemoveExpanded(const std::vector<std::string>& files) {
  for (const std::string& path : files) {
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".fz") == 0) fs::remove(path.substr(0, path.size() - 3));
  }
}

struct CaseTimes {
  double cfitsio = 0, norvex = 0, limit = 0;
};
std::map<std::string, CaseTimes> g_times;

// Reads every file once untimed (page cache warm, buffers sized), then times whole passes over
// the files in processor time; the result is seconds per file.
double TimeReads(benchmark::State& state, const std::vector<std::string>& files, Reader read) {
  std::vector<uint8_t> pixels;
  for (const std::string& path : files) {
    if (!read(path, &pixels)) {
      state.SkipWithError("read failed");
      return 0;
    }
  }
  RemoveExpanded(files);
  double spent = 0;
  for (auto _ : state) {
    const double start = ProcessorSeconds();
    for (const std::string& path : files) read(path, &pixels);
    benchmark::DoNotOptimize(pixels.data());
    spent += ProcessorSeconds() - start;
    state.PauseTiming();
    RemoveExpanded(files);
    state.ResumeTiming();
  }
  const double perFile = spent / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) /
                         static_cast<double>(files.size());
  state.counters["cpu_ms_per_read"] = perFile * 1e3;
  return perFile;
}

// The reader over the files in parallel, each into its own buffer: with `series` through Norvex's
// series read, else one file per task of the pool (the parallel form of the one-file readers).
double TimeParallelReads(benchmark::State& state, const std::vector<std::string>& files, Reader read,
                         bool series = false) {
  std::vector<std::vector<uint8_t>> buffers(files.size());
  double spent = 0;
  for (size_t i = 0; i < files.size(); ++i) read(files[i], &buffers[i]);
  for (auto _ : state) {
    const double start = WallSeconds();
    if (series) {
      ReadFrameSeries(files.size(), 8, [&](size_t i) { return read(files[i], &buffers[i]); });
    } else {
      platform::ParallelFor(files.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) read(files[i], &buffers[i]);
      });
    }
    spent += WallSeconds() - start;
  }
  const double perFile = spent / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) /
                         static_cast<double>(files.size());
  state.counters["wall_ms_per_read"] = perFile * 1e3;
  return perFile;
}

void Report(benchmark::State& state, const CaseTimes& t) {
  if (t.cfitsio > 0 && t.norvex > 0) state.counters["x_cfitsio"] = t.cfitsio / t.norvex;
  if (t.limit > 0 && t.norvex > 0) state.counters["of_limit"] = t.limit / t.norvex;
}

void BM_Limit(benchmark::State& state, const std::string& which) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  g_times[which].limit = TimeReads(state, files, StraightRead);
}

void BM_Cfitsio(benchmark::State& state, const std::string& which) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  g_times[which].cfitsio = TimeReads(state, files, CfitsioRead);
}

void BM_Norvex(benchmark::State& state, const std::string& which) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  g_times[which].norvex = TimeReads(state, files, NorvexRead);
  Report(state, g_times[which]);
}

void BM_NorvexExpand(benchmark::State& state, const std::string& which) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  TimeReads(state, files, NorvexExpand);
}

// The pool rows: Norvex's series read, cfitsio and the limit file-parallel.
void BM_LimitPool(benchmark::State& state) {
  const std::vector<std::string> files = FrameFiles("real_35");
  if (files.empty()) return state.SkipWithError("no frames");
  g_times["pool"].limit = TimeParallelReads(state, files, StraightRead);
}

void BM_CfitsioPool(benchmark::State& state) {
  const std::vector<std::string> files = FrameFiles("real_35");
  if (files.empty()) return state.SkipWithError("no frames");
  if (fits_is_reentrant() == 0) return state.SkipWithError("cfitsio built without thread safety");
  g_times["pool"].cfitsio = TimeParallelReads(state, files, CfitsioRead);
}

void BM_NorvexPool(benchmark::State& state) {
  const std::vector<std::string> files = FrameFiles("real_35");
  if (files.empty()) return state.SkipWithError("no frames");
  g_times["pool"].norvex = TimeParallelReads(state, files, NorvexRead, true);
  Report(state, g_times["pool"]);
}

// astropy.io.fits on the same files: the script's processor seconds per read.
void BM_Astropy(benchmark::State& state, const std::string& which) {
  const std::vector<std::string> files = FrameFiles(which);
  if (files.empty()) return state.SkipWithError("no frames");
  std::string command =
      "/usr/bin/python3 -c 'import sys, time\n"
      "from astropy.io import fits\n"
      "import numpy as np\n"
      "paths = sys.argv[1:]\n"
      "def once():\n"
      "    for p in paths:\n"
      "        with fits.open(p, memmap=False) as h:\n"
      "            d = next(x for x in h if x.data is not None).data\n"
      "            np.ascontiguousarray(d)\n"
      "once()\n"
      "rounds = 5\n"
      "t = time.process_time()\n"
      "for _ in range(rounds): once()\n"
      "print((time.process_time() - t) / rounds / len(paths))' 2>/dev/null";
  for (const std::string& path : files) command += " " + path;
  double seconds = 0;
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    const bool ok = pipe != nullptr && fscanf(pipe, "%lf", &seconds) == 1;
    if (pipe != nullptr) pclose(pipe);
    if (!ok) return state.SkipWithError("astropy did not run (is python3-astropy installed?)");
  }
  state.counters["cpu_ms_per_read"] = seconds * 1e3;
  if (g_times[which].norvex > 0) state.counters["x_astropy"] = seconds / g_times[which].norvex;
}

void RegisterCases() {
  for (const char* which : {"u16_1024", "u16_4096", "f32_1024", "f32_4096", "rice_u16_1024", "rice_u16_4096",
                            "rice_f32_1024", "rice_f32_4096", "real_35"}) {
    const std::string name = which;
    benchmark::RegisterBenchmark(("BM_Limit/" + name).c_str(), BM_Limit, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Cfitsio/" + name).c_str(), BM_Cfitsio, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Norvex/" + name).c_str(), BM_Norvex, name)->Unit(benchmark::kMillisecond);
    if (name.rfind("rice_", 0) == 0) {
      benchmark::RegisterBenchmark(("BM_NorvexExpand/" + name).c_str(), BM_NorvexExpand, name)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_Astropy/" + name).c_str(), BM_Astropy, name)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::RegisterBenchmark("BM_LimitPool/real_35", BM_LimitPool)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_CfitsioPool/real_35", BM_CfitsioPool)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_NorvexPool/real_35", BM_NorvexPool)->Unit(benchmark::kMillisecond)->UseRealTime();
}

const int g_registered = (RegisterCases(), 0);

}  // namespace
