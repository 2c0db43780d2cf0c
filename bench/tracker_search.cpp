// The synthetic search over 20 frames of 2048 x 2048 on all allowed processor threads: the time
// per trial motion of the whole chain (offsets, count stack, gated median-above stack, detector,
// extraction and scoring) over a grid of at least 500 motions, beside two reads of the frames on
// the same threads: the straight read (the bytes copied through once, front to back: the limit,
// cpu_x_straight_read) and the streaming read (row by row across the frames, as the kernels
// walk them). The set is made once, outside the timed loops. Beside the wall-clock figures each
// prints the processor time of all its threads (cpu_ms_...), which a machine busy with other work
// disturbs less; pinned to one core (`taskset -c 3`) the rows compare one core's work.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "compute/compute_host.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "tracking/min_threshold.h"
#include "tracking/motion_grid_search.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_search_host.h"
#include "search_frames.h"
#include "streaming_read.h"

namespace {

using searchframes::kH;
using searchframes::kN;
using searchframes::kW;

class BenchHost : public TrackerSearchHost {
 public:
  BenchHost(CImgData* reference, const TRACKER_CONFIG& config) : reference_(reference), config_(config) {}
  CImgData* GetReferenceImage() override { return reference_; }
  TrackerResult& GetTrackerResult() override { return result_; }
  void CopyTrackerSearchConfig(TRACKER_CONFIG& out) override { out = config_; }
  int GetComputePassOption() override { return 1; }
  EvalThresholds* GetEvalThresholds() override { return nullptr; }
  int GetClusterJobIndex() override { return -1; }
  int GetClusterNodeCount() override { return 1; }
  std::vector<uint16_t> GetClusterShares() override { return {}; }
  bool IsAbortRequested() override { return false; }
  bool IsPaused() override { return false; }
  void SetProgress(int index, int) override { position_ = index; }
  int GetProgressPosition() override { return position_; }
  void SetProgressText(const std::string&) override {}
  void SetProgressStatus(int, int, const std::string&) override {}
  void PostStackingComplete(int64_t, int64_t) override {}

 private:
  CImgData* reference_;
  TRACKER_CONFIG config_;
  TrackerResult result_;
  int position_ = -1;
};

// Sky 1000 with noise of 10, 400 fixed stars and one mover, in a processor-only context; a dataset
// image over it with the frame table and the default sensitivity's threshold.
struct BenchSet {
  searchframes::BenchComputeHost computeHost{true};
  GpuContext context;
  CImgData image;
  TRACKER_CONFIG config{};
  int motions = 0;

  BenchSet() {
    SetComputeHost(&computeHost);
    context.Init(static_cast<uint64_t>(kW) * kH * kN * 2, kN, kW, kH, false, false);
    SetComputeHost(nullptr);
    image.AttachBuffer(&context);
    image.SetSize(kW, kH);
    image.AllocFrameTable(kN);
    searchframes::FillSearchFrames(context.GetHostBuffer(), image.GetFrameTable());
    context.RefreshGlobalBuffer();
    image.SetMinThreshold(MinThresholdFromSensitivity(50, &image));
    config.granularityPct = 67;
    config.rateStart = 38;  // about 30 pixels over the span
    config.minImageShift = 1.0;
    config.cropSearch = 1;
    config.cropPixels = 30;
    std::vector<MOTION_RATE> list;
    ComputeRateSteps(image, list, config.granularityPct, config.rateStart, config.minImageShift, 1);  // middle
    const size_t l = list.size();
    motions = static_cast<int>(4 * l * l) - 4;
  }
};

BenchSet& Set() {
  static BenchSet set;
  return set;
}

double g_streamSeconds = 0;
double g_streamCpuSeconds = 0;

// Processor time of every thread of the process so far.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_StreamingRead(benchmark::State& state) {
  BenchSet& set = Set();
  const uint16_t* pixels = set.context.GetHostBuffer();
  const int slices = platform::ProcessorCount();
  std::vector<uint64_t> sums(static_cast<size_t>(slices));
  const double cpuStart = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    StreamingReadOnce(pixels, kW, kH, kN, sums);
    benchmark::DoNotOptimize(sums.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  g_streamSeconds = seconds / static_cast<double>(state.iterations());
  g_streamCpuSeconds = (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
  state.counters["ms_per_read"] = g_streamSeconds * 1e3;
  state.counters["cpu_ms_per_read"] = g_streamCpuSeconds * 1e3;
  state.counters["threads"] = slices;
}

double g_straightCpuSeconds = 0;

// The limit: the frames' bytes read straight through once, on the same threads.
void BM_StraightRead(benchmark::State& state) {
  const uint16_t* pixels = Set().context.GetHostBuffer();
  const int slices = platform::ProcessorCount();
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) StraightReadOnce(pixels, kW, kH, kN, slices);
  g_straightCpuSeconds = (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
  state.counters["cpu_ms_per_read"] = g_straightCpuSeconds * 1e3;
  state.counters["threads"] = slices;
}

// Searches the set's grid in job slot slotIndex of slotCount; returns the number of detections.
size_t SearchSlot(BenchSet& set, int slotIndex, int slotCount) {
  BenchHost host(&set.image, set.config);
  std::vector<TRACK_DETECTION> found;
  MotionGridSearch(set.image, host, found).SearchMotionGrid(slotIndex, slotCount);
  return found.size();
}

// The set with its median and spread stacks made (outside the timed loops).
BenchSet& StackedSet() {
  BenchSet& set = Set();
  set.image.GetMedianStack();
  set.image.GetSpreadStack();
  return set;
}

// One iteration searches the whole grid with one job slot, as a processor-only run does.
void BM_SearchGridPerMotion(benchmark::State& state) {
  BenchSet& set = StackedSet();
  size_t detections = 0;
  const double cpuStart = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) detections = SearchSlot(set, 0, 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perMotion = seconds / static_cast<double>(state.iterations()) / set.motions;
  const double cpuPerMotion = (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) / set.motions;
  state.counters["motions"] = set.motions;
  state.counters["ms_per_motion"] = perMotion * 1e3;
  state.counters["detections"] = static_cast<double>(detections);
  state.counters["cpu_ms_per_motion"] = cpuPerMotion * 1e3;
  if (g_streamSeconds > 0) state.counters["x_streaming_read"] = perMotion / g_streamSeconds;
  if (g_streamCpuSeconds > 0) state.counters["cpu_x_streaming_read"] = cpuPerMotion / g_streamCpuSeconds;
  if (g_straightCpuSeconds > 0) state.counters["cpu_x_straight_read"] = cpuPerMotion / g_straightCpuSeconds;
}

// One slot of 13 of the grid (the motions of every 13th rate across), for instruction counts under
// callgrind, which the whole grid would take too long for:
// valgrind --tool=callgrind --toggle-collect='StackCountMedianAboveSpreadKernel*' ... --benchmark_filter=Slot
void BM_SearchGridSlot(benchmark::State& state) {
  BenchSet& set = StackedSet();
  size_t detections = 0;
  for (auto _ : state) detections = SearchSlot(set, 6, 13);
  state.counters["detections"] = static_cast<double>(detections);
}

}  // namespace

BENCHMARK(BM_StraightRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StreamingRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SearchGridPerMotion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SearchGridSlot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
