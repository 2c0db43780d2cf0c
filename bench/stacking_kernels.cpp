// Throughput of the stacking kernels over 20 frames of 2048 x 2048 on all processor threads, in
// pixel-frames per second, beside a plain streaming read of the same frames (the memory bound).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/img_frame_entry.h"
#include "compute/motion_shift_tables.h"
#include "compute/selection_network.h"
#include "compute/stack_chunk.h"
#include "compute/stack_row_ops.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "streaming_read.h"

namespace {

constexpr int kW = 2048, kH = 2048, kN = 20;

// One image set for all benchmarks: a noisy background with a few bright pixels and some 0s.
struct BenchSet {
  GpuContext context;
  std::vector<IMG_FRAME_ENTRY> frames;
  ComputePass pass;
  int slices = platform::ProcessorCount();

  BenchSet() {
    context.Init(static_cast<uint64_t>(kW) * kH * kN * 2, kN, kW, kH, true, false);
    std::mt19937 rng(5);
    uint16_t* pixels = context.GetHostBuffer();
    for (size_t i = 0; i < static_cast<size_t>(kW) * kH * kN; ++i) {
      const uint32_t r = rng();
      pixels[i] = (r & 1023) == 0 ? static_cast<uint16_t>(r >> 16) : static_cast<uint16_t>(1000 + (r >> 26));
    }
    for (int k = 0; k < kN; ++k) {
      frames.push_back({pixels + static_cast<size_t>(k) * kW * kH, 60.0 * k, 30.0, 0, 0});
    }
    pass.SetGpuContext(&context);
    pass.SetFrameData(frames.data());
    pass.SetImageMask(nullptr);
    pass.SetExecutionMode(0);
    pass.SetCpuSliceCount(slices);
    pass.SetReferenceTimeMode(REF_TIME_MIDDLE);
    // Fractional shifts of up to about 16 pixels on both axes.
    pass.SetMotionParameters(37.3, -53.1, 37.3, -53.1);
    pass.UpdateMotionOffsets();
    pass.GetMedianLayer();
    pass.GetSpread9Layer();
    pass.SetMaskEnabled(0);
    pass.SetMedianCeiling(20000);
    pass.SetThresholdAboveMedian(60);
  }
};

BenchSet& Set() {
  static BenchSet set;
  return set;
}

void Report(benchmark::State& state) {
  state.counters["pixel_frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kW * kH * kN, benchmark::Counter::kIsRate);
  state.counters["threads"] = Set().slices;
}

// Reads every pixel of every frame once, in the kernels' row slices, and sums them.
void BM_StreamingRead(benchmark::State& state) {
  BenchSet& set = Set();
  const uint16_t* pixels = set.context.GetHostBuffer();
  const int slices = set.slices;
  std::vector<uint64_t> sums(static_cast<size_t>(slices));
  for (auto _ : state) {
    StreamingReadOnce(pixels, kW, kH, kN, sums);
    benchmark::DoNotOptimize(sums.data());
  }
  Report(state);
}

void BM_MedianMotion(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackMedianMotion(30);
  Report(state);
}

void BM_AverageMotion(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackAverageMotion(30);
  Report(state);
}

void BM_CountMotion(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackCount(false, false);
  Report(state);
}

void BM_CountSpreadMotion(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackCountSpread(false, false);
  Report(state);
}

void BM_MedianAboveMotion(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackMedianAbove(kLayerCount, 7, false, false);
  Report(state);
}

void BM_SpreadZero(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackSpreadZero(31);
  Report(state);
}

void BM_MedianZero(benchmark::State& state) {
  for (auto _ : state) Set().pass.StackMedianZero(32);
  Report(state);
}

// Pixels per second of the one-block benchmarks.
void ReportBlockPixels(benchmark::State& state) {
  state.counters["pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStackChunk, benchmark::Counter::kIsRate);
}

// The median network alone on one thread: one block of kStackChunk pixels by kN frames, refilled
// from a random copy before each run (the refill is timed too, as a streaming copy).
void BM_MedianNetworkBlock(benchmark::State& state) {
  const size_t size = static_cast<size_t>(kN) * kStackChunk;
  std::vector<uint16_t> source(size), block(size);
  std::mt19937 rng(3);
  for (auto& v : source) v = static_cast<uint16_t>(rng());
  const SelectionNetwork network(kN, {kN / 2});
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), block.begin());
    network.Apply(block.data(), kStackChunk, kStackChunk);
    benchmark::DoNotOptimize(block.data());
  }
  ReportBlockPixels(state);
}

// The store step of the median-above-spread stack on one thread over one block whose rows stay in
// the cache: the cost of its arithmetic alone, in pixels per second.
void BM_StoreSlotAboveSpread(benchmark::State& state) {
  constexpr size_t kRow = kStackChunk + 1;
  std::mt19937 rng(9);
  std::vector<uint16_t> pixels(2 * kRow), median(2 * kRow), spread(2 * kRow);
  for (size_t i = 0; i < 2 * kRow; ++i) {
    median[i] = static_cast<uint16_t>(1000 + rng() % 64);
    pixels[i] = static_cast<uint16_t>(median[i] + rng() % 200 - 60);
    spread[i] = static_cast<uint16_t>(5 + rng() % 56);
  }
  std::vector<uint16_t> values(kStackChunk);
  const BilinearWeights w{0.42f, 0.18f, 0.28f, 0.12f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(StoreSlotAboveSpread(values.data(), kStackChunk, pixels.data(), pixels.data() + kRow,
                                                  median.data(), median.data() + kRow, spread.data(),
                                                  spread.data() + kRow, w));
    benchmark::ClobberMemory();
  }
  ReportBlockPixels(state);
}

}  // namespace

BENCHMARK(BM_MedianNetworkBlock);
BENCHMARK(BM_StoreSlotAboveSpread);
BENCHMARK(BM_StreamingRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AverageMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountSpreadMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianAboveMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpreadZero)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianZero)->Unit(benchmark::kMillisecond)->UseRealTime();
