// Throughput of the stacking kernels over 20 frames of 2048 x 2048 on all allowed processor
// threads, in pixel-frames per second, beside two reads of the same frames on the same threads:
// the straight read (the bytes copied through once, front to back: the limit a kernel's
// pixel_frames_per_s is held to) and the streaming read (row by row across the frames, as the
// kernels walk them). Pinned to one core (`taskset -c 3`), the rows compare one core's work.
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
#include "compute/spread_count_floor.h"
#include "compute/stack_count_row.h"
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

// The limit: the same bytes read straight through once, on the same threads.
void BM_StraightRead(benchmark::State& state) {
  BenchSet& set = Set();
  for (auto _ : state) StraightReadOnce(set.context.GetHostBuffer(), kW, kH, kN, set.slices);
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

// The median network alone on one thread: one block of kStackChunk pixels by the argument's
// number of frames. A network does the same steps whatever the values, so the block is not
// refilled between runs (a refill of the block took most of the time on some machines).
void BM_MedianNetworkBlock(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  std::vector<uint16_t> block(static_cast<size_t>(frames) * kStackChunk);
  std::mt19937 rng(3);
  for (auto& v : block) v = static_cast<uint16_t>(rng());
  const SelectionNetwork network(frames, {frames / 2});
  for (auto _ : state) {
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

// The count step of the fused tracker stack alone, on one thread: every row of the set along the
// set's motion counted against the count floor. Argument 0 tests every median for 0 as it goes
// (the plain three-stream step), 1 uses CountFloorStep.
void BM_CountFloorRows(benchmark::State& state) {
  BenchSet& set = Set();
  StackInputs in;
  in.width = kW;
  in.height = kH;
  in.count = kN;
  in.plane = static_cast<size_t>(kW) * kH;
  in.images = set.context.GetHostBuffer();
  const uint16_t* median = set.pass.GetMedianLayer()->m_pPixels;
  const uint16_t* spread = set.pass.GetSpread9Layer()->m_pPixels;
  SpreadCountFloor floors;
  std::vector<uint16_t> floor(in.plane);
  SpreadCountFloor::Fill(floors.Steps(60), median, spread, in.plane, floor.data());
  const MotionShiftTables& t = set.pass.GetMotionOffsets()->host;
  MotionArrays arrays;
  arrays.xLow = t.xLow.data();
  arrays.xHigh = t.xHigh.data();
  arrays.xWeightLow = t.xWeightLow.data();
  arrays.xWeightHigh = t.xWeightHigh.data();
  arrays.yLow = t.yLow.data();
  arrays.yHigh = t.yHigh.data();
  arrays.yWeightLow = t.yWeightLow.data();
  arrays.yWeightHigh = t.yWeightHigh.data();
  const MotionFrames frames = CountFrames(arrays, in);
  std::vector<uint16_t> row(kW);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      const auto plain = [](uint16_t* c, int n, const CountRun& run) {
        CountFrameFloor(c, n, run.pixels, run.median, run.extra);
      };
      for (int y = 0; y < kH; ++y) CountRow(frames, in, median, floor.data(), y, row.data(), plain);
    } else {
      CountFloorStep step(median, kW, kH, kN);
      for (int y = 0; y < kH; ++y) step.Row(frames, in, floor.data(), y, row.data());
    }
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["pixel_frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kW * kH * kN, benchmark::Counter::kIsRate);
}

// Passing over the quiet runs of 64 pixels of a mostly empty 2048 x 2048 layer, as the detector and
// the detection list do, on one thread: argument 0 tests each run with RowMaximum, 1 asks
// FirstRunReaching for the next run that holds a mark.
void BM_SkipQuietRuns(benchmark::State& state) {
  static const std::vector<uint16_t> layer = [] {
    std::vector<uint16_t> marks(static_cast<size_t>(kW) * kH, 0);
    std::mt19937 rng(9);
    for (int i = 0; i < 400; ++i) marks[rng() % marks.size()] = static_cast<uint16_t>(1 + rng() % 60000);
    return marks;
  }();
  constexpr int kRun = 64;
  for (auto _ : state) {
    int found = 0;
    for (int y = 0; y < kH; ++y) {
      const uint16_t* row = layer.data() + static_cast<size_t>(y) * kW;
      for (int x0 = 0; x0 < kW; x0 += kRun) {
        if (state.range(0) == 0) {
          if (RowMaximum(row + x0, std::min(kRun, kW - x0)) == 0) continue;
        } else {
          x0 += FirstRunReaching(row + x0, kW - x0, kRun, 1);
          if (x0 >= kW) break;
        }
        ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace

BENCHMARK(BM_MedianNetworkBlock)->Arg(kN)->Arg(40)->Arg(64);
BENCHMARK(BM_StoreSlotAboveSpread);
BENCHMARK(BM_StraightRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamingRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AverageMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountSpreadMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianAboveMotion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpreadZero)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MedianZero)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountFloorRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipQuietRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
