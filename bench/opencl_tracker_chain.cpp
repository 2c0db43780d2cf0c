// The tracker's per-motion chain (count-spread stack, gated median-above-spread stack, detector:
// kernels 1, 5 and 14) on the OpenCL device (PoCL's processor device on machines without a
// graphics card) beside the same chain on the processor threads, over the frames of the search
// benchmark (20 frames of 2048 x 2048: sky 1000 with noise 10, 400 stars, one mover), with one
// streaming read of the frames as the floor. The frames are made once, outside the timed loops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "compute/compute_host.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/img_frame_entry.h"
#include "compute/motion_shift_tables.h"
#include "compute/opencl_devices.h"
#include "platform/machine.h"
#include "search_frames.h"
#include "streaming_read.h"

namespace {

using searchframes::kH;
using searchframes::kN;
using searchframes::kW;
constexpr int kMotions = 8;  // trial motions per iteration
constexpr int32_t kChainOut = 20;

// One context and pass per path over the same frames.
struct ChainSet {
  searchframes::BenchComputeHost host;
  GpuContext context;
  ComputePass pass;
  std::vector<IMG_FRAME_ENTRY> frames;
  bool ready = false;

  explicit ChainSet(bool cpuOnly) : host(cpuOnly) {
    SetComputeHost(&host);
    ready = context.Init(static_cast<uint64_t>(kW) * kH * kN * 2, kN, kW, kH, false, false) &&
            context.GetHostBuffer() != nullptr && context.IsCpuOnly() == cpuOnly;
    SetComputeHost(nullptr);
    if (!ready) return;
    frames.resize(kN);
    searchframes::FillSearchFrames(context.GetHostBuffer(), frames.data());
    context.RefreshGlobalBuffer();
    pass.SetGpuContext(&context);
    pass.SetExecutionMode(cpuOnly ? 1 : 2);
    pass.SetCpuSliceCount(platform::ProcessorCount());
    pass.SetFrameData(frames.data());
    pass.SetImageMask(nullptr);
    pass.SetReferenceTimeMode(REF_TIME_MIDDLE);
    pass.SetThresholdAboveMedian(30);
    pass.SetMedianCeiling(65535);
    pass.SetMaskEnabled(1);
  }

  // Motion m of the iteration: a few pixels over the span in both axes, a different one each time.
  void RunMotion(int m) {
    const double rate = 300.0 + 97.0 * m;
    pass.SetMotionParameters(rate, -1.3 * rate, rate, -1.3 * rate);
    pass.StackCountMedianAboveSpread(kChainOut, false, true);
    pass.DetectAboveThreshold(kChainOut, kChainOut + 1);
  }
};

double g_chainStreamSeconds = 0;

void BM_ChainStreamingRead(benchmark::State& state) {
  static ChainSet set(true);
  const int slices = platform::ProcessorCount();
  std::vector<uint64_t> sums(static_cast<size_t>(slices));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    StreamingReadOnce(set.context.GetHostBuffer(), kW, kH, kN, sums);
    benchmark::DoNotOptimize(sums.data());
  }
  g_chainStreamSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["ms_per_read"] = g_chainStreamSeconds * 1e3;
  state.counters["threads"] = slices;
}

void RunChainBenchmark(benchmark::State& state, ChainSet& set) {
  if (!set.ready) {
    state.SkipWithError("the compute context could not be opened");
    return;
  }
  set.RunMotion(0);  // builds the median and spread stacks (and, on the device, the kernels)
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int m = 0; m < kMotions; ++m) set.RunMotion(m);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perMotion = seconds / static_cast<double>(state.iterations()) / kMotions;
  state.counters["ms_per_motion"] = perMotion * 1e3;
  state.counters["threads"] = platform::ProcessorCount();
  if (g_chainStreamSeconds > 0) state.counters["x_streaming_read"] = perMotion / g_chainStreamSeconds;
}

void BM_ChainProcessorPerMotion(benchmark::State& state) {
  static ChainSet set(true);
  RunChainBenchmark(state, set);
}

void BM_ChainOpenCLPerMotion(benchmark::State& state) {
  int devices = 0;
  if (!GetOpenCLDeviceCount(devices) || devices == 0) {
    state.SkipWithError("no OpenCL device");
    return;
  }
  static ChainSet set(false);
  RunChainBenchmark(state, set);
}

}  // namespace

BENCHMARK(BM_ChainStreamingRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ChainProcessorPerMotion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ChainOpenCLPerMotion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
