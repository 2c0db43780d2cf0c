// Stacks along a motion: median (3), median of the signal above the median stack (4) and of that
// signal in hundredths of the spread (5), maximum (7) and mean (9). Image k is sampled at its
// motion offset, bilinearly between the four pixels around (x + xLow[k], y + yLow[k]).
#include <algorithm>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/motion_frames.h"
#include "compute/stack_columns.h"
#include "compute/stack_count_row.h"
#include "compute/stack_inputs.h"
#include "compute/stack_row_ops.h"
#include "compute/stack_rows.h"
#include "compute/stack_scaled_rows.h"
#include "compute/stacking_kernels.h"

namespace {

BilinearWeights Weights(const MotionFrame& f) { return BilinearWeights{f.w00, f.w10, f.w01, f.w11}; }

// Prefetches the two sample rows of a frame's samples in an image set.
struct PrefetchBilinear {
  const StackInputs& in;
  void operator()(const MotionFrame& f, const FrameSample& sample) const {
    const uint16_t* r0 = in.Image(f.image) + sample.start;
    const int n = sample.span.end - sample.span.begin + 1;
    PrefetchPixels(r0, n);
    PrefetchPixels(r0 + in.width, n);
  }
};

// Writes the selected slot of each open pixel that has a valid value, else 0.
void WriteMedian(StackColumns& columns, const uint8_t* open, int n, uint16_t* out) {
  const uint16_t* median = columns.Slot(columns.Slots() / 2);
  KeepOpenValid(out, n, median, columns.Counts(), open);
}

// Argument positions of a gated motion median stack.
struct MotionMedianLayout {
  int maskLayerArg;
  int imageMaskArg;
  int offsetsArg;
  int flagArg;
};

// The median over the frames of the values fillFrame(columns, slot, f, sample) puts into a frame's
// slot, for the motion stacks with a mask layer, an image mask and gating: walk(row) calls row(y)
// for each output row the caller computes.
template <typename Walk, typename FillFrame>
void RunMotionMedianRows(const ComputePass& pass, const StackInputs& in, uint16_t* out,
                         const MotionMedianLayout& layout, StackGate& gate, Walk&& walk, FillFrame&& fillFrame) {
  const MotionFrames frames(MotionArgs(pass, layout.offsetsArg), ImageMaskArg(pass, layout.imageMaskArg), in.count,
                            in.width, in.height, true);
  const int slots = frames.Size();
  StackColumns columns(slots, StackColumns::Filler::kBalanced);
  const SelectionNetwork network(slots, {slots / 2});
  const auto block = [&](int y, int x0, int n, const uint8_t* open, uint16_t* dst) {
    if (slots == 0) return;  // the block is 0 already
    columns.Begin(n);
    frames.ForEachSample(
        y, x0, n, kSampleMargin,
        [&](int slot, const MotionFrame& f, const FrameSample& sample) {
          if (sample.span.Empty()) {
            columns.Put(slot, ColumnSpan{}, [](uint16_t*) { return false; },
                        [](const SlotRow& row) { FillSlotFromPixels(row, ColumnSpan{}, nullptr); });
          } else {
            fillFrame(columns, slot, f, sample);
          }
        },
        PrefetchBilinear{in});
    columns.Select(network);
    WriteMedian(columns, open, n, dst);
  };
  walk([&](int y) { MotionRowBlocks(y, in.width, in.height, out, gate, block); });
}

// RunMotionMedianRows over the slice's rows (y mod S = s), gated by the mask layer argument.
template <typename FillFrame>
void RunMotionMedian(const CpuSliceTask& task, const StackInputs& in, uint16_t* out, const MotionMedianLayout& layout,
                     FillFrame&& fillFrame) {
  const ComputePass& pass = *task.pass;
  StackGate gate(LayerArg(pass, layout.maskLayerArg, in), IntArg(pass, layout.flagArg), in.width, in.count);
  RunMotionMedianRows(
      pass, in, out, layout, gate, [&](auto&& row) { ForSliceRows(task, in.height, row); }, fillFrame);
}

// A frame's slot of the median-above-spread stack: 100 x the bilinear mix of (pixel - median) /
// spread. The scaled rows carry over to the next output row (the slice walks its rows in order).
struct FillAboveSpread {
  const StackInputs& in;
  const uint16_t* median;
  const uint16_t* spread;
  StackScaledRows scaled{in.width};
  void operator()(StackColumns& columns, int slot, const MotionFrame& f, const FrameSample& rows) {
    const size_t w = static_cast<size_t>(in.width);
    const uint16_t* image = in.Image(f.image);
    const uint16_t* r0 = image + rows.start;
    const int n = rows.span.end - rows.span.begin;
    const float* z0 = scaled.Row(slot, rows.start, n + 1, image, median, spread);
    const float* z1 = scaled.Row(slot, rows.start + w, n + 1, image, median, spread);
    columns.Put(
        slot, rows.span, [&](uint16_t* values) { return StoreSlotAboveSpreadScaled(values, n, z0, z1, r0, Weights(f)); },
        [&](const SlotRow& row) { FillSlotAboveSpreadScaled(row, rows.span, z0, z1, r0, Weights(f)); });
  }
};

// Argument layout of the median-above-spread stack.
constexpr MotionMedianLayout kAboveSpreadLayout{4, 5, 6, 16};

}  // namespace

// Arguments: 0 images, 1 output, 2 mask layer, 3 image mask, 4..11 offsets, 12 W, 13 H, 14 mask
// flag. The median of the bilinear samples whose corner pixel is above 1.
void StackMedianMotionKernel(const CpuSliceTask& task) {
  StackInputs in;
  if (!in.Read(*task.pass, 0)) return;
  uint16_t* out = LayerArg(*task.pass, 1, in);
  if (out == nullptr) return;
  const size_t w = static_cast<size_t>(in.width);
  RunMotionMedian(task, in, out, {2, 3, 4, 14},
                  [&](StackColumns& columns, int slot, const MotionFrame& f, const FrameSample& rows) {
                    const uint16_t* r0 = in.Image(f.image) + rows.start;
                    const int n = rows.span.end - rows.span.begin;
                    columns.Put(
                        slot, rows.span,
                        [&](uint16_t* values) { return StoreSlotBilinear(values, n, r0, r0 + w, Weights(f)); },
                        [&](const SlotRow& row) { FillSlotBilinear(row, rows.span, r0, r0 + w, Weights(f)); });
                  });
}

// Arguments: 0 images, 1 median layer, 2 output, 3 mask layer, 4 image mask, 5..12 offsets, 13 W,
// 14 H, 15 mask flag, 16 median ceiling, 17 above-median mode. The median of the bilinear mix of
// (pixel - median); with mode 1 a frame whose median at the sample corner is above the ceiling
// gives 0.
void StackMedianAboveKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  uint16_t* out = LayerArg(pass, 2, in);
  if (median == nullptr || out == nullptr) return;
  const uint16_t ceiling = ShortArg(pass, 16);
  const bool useCeiling = ShortArg(pass, 17) != 0;
  const size_t w = static_cast<size_t>(in.width);
  RunMotionMedian(task, in, out, {3, 4, 5, 15},
                  [&](StackColumns& columns, int slot, const MotionFrame& f, const FrameSample& rows) {
                    const uint16_t* r0 = in.Image(f.image) + rows.start;
                    const uint16_t* m0 = median + rows.start;
                    const int n = rows.span.end - rows.span.begin;
                    columns.Put(
                        slot, rows.span,
                        [&](uint16_t* values) {
                          return StoreSlotAboveMedian(values, n, r0, r0 + w, m0, m0 + w, Weights(f), ceiling,
                                                      useCeiling);
                        },
                        [&](const SlotRow& row) {
                          FillSlotAboveMedian(row, rows.span, r0, r0 + w, m0, m0 + w, Weights(f), ceiling,
                                              useCeiling);
                        });
                  });
}

// Arguments: 0 images, 1 median layer, 2 spread layer, 3 output, 4 mask layer, 5 image mask,
// 6..13 offsets, 14 W, 15 H, 16 mask flag (17, 18 not read). The median of 100 x the bilinear mix
// of (pixel - median) / spread, saturated at 65535.
void StackMedianAboveSpreadKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  const uint16_t* spread = LayerArg(pass, 2, in);
  uint16_t* out = LayerArg(pass, 3, in);
  if (median == nullptr || spread == nullptr || out == nullptr) return;
  RunMotionMedian(task, in, out, kAboveSpreadLayout, FillAboveSpread{in, median, spread});
}

// Arguments: those of StackMedianAboveSpreadKernel, with 4 the count layer (the mask layer, which
// this kernel writes) and 19 the count floor of the pass's threshold (SpreadCountFloor, W x H). Writes the spread
// count and the median-above-spread stack gated by it, as the two kernels do one after the other.
// The slice takes a run of consecutive rows and counts each row just before the median stack
// reaches it, so the frame rows come from memory once for both stacks; the rows on either side of
// the run that the gate reads are counted again into the slice's scratch, never written.
void StackCountMedianAboveSpreadKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  const uint16_t* spread = LayerArg(pass, 2, in);
  uint16_t* out = LayerArg(pass, 3, in);
  uint16_t* counts = LayerArg(pass, 4, in);
  const uint16_t* floor = LayerArg(pass, 19, in);
  if (median == nullptr || spread == nullptr || out == nullptr || counts == nullptr || floor == nullptr) return;
  const RowRun run = SliceRowRun(task, in.height);
  if (run.begin >= run.end) return;
  const int32_t flag = IntArg(pass, kAboveSpreadLayout.flagArg);
  const int halo = flag == 2 ? 9 : 2;  // rows the gate reads above and below (rays or neighbourhood)
  const int first = std::max(run.begin - halo, 0), last = std::min(run.end + halo, in.height);
  const size_t w = static_cast<size_t>(in.width);
  thread_local std::vector<uint16_t> scratch;
  scratch.resize(static_cast<size_t>(last - first) * w);
  const MotionFrames countFrames = CountFrames(MotionArgs(pass, kAboveSpreadLayout.offsetsArg), in);
  int next = first;  // the next row to count
  CountFloorStep countStep(median, in.width, in.height);
  const auto countBefore = [&](int end) {
    for (; next < std::min(end, last); ++next) {
      uint16_t* row = scratch.data() + static_cast<size_t>(next - first) * w;
      CountRow(countFrames, in, median, floor, next, row, countStep);
      if (next >= run.begin && next < run.end) std::copy_n(row, w, counts + static_cast<size_t>(next) * w);
    }
  };
  StackGate gate(scratch.data(), flag, in.width, in.count, first);
  RunMotionMedianRows(
      pass, in, out, kAboveSpreadLayout, gate,
      [&](auto&& row) {
        for (int y = run.begin; y < run.end; ++y) {
          countBefore(y + halo + 1);
          row(y);
        }
      },
      FillAboveSpread{in, median, spread});
}

// Arguments: 0 images, 1 output, 2 image mask (not read), 3..10 offsets, 11 W, 12 H. The maximum of
// every image's pixel at its integer offset inside the image; no border, gating or mask.
void StackMaxMotionKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const MotionFrames frames(MotionArgs(pass, 3), nullptr, in.count, in.width, in.height, false);
  const size_t w = static_cast<size_t>(in.width);
  ForSliceRows(task, in.height, [&](int y) {
    uint16_t* row = out + static_cast<size_t>(y) * w;
    std::fill_n(row, in.width, uint16_t{0});
    for (const MotionFrame& f : frames.List()) {
      const int ys = frames.SourceRow(f, y, 0);
      const ColumnSpan span = frames.Columns(f, 0, in.width, 0);
      if (ys < 0 || span.Empty()) continue;
      const uint16_t* src = in.Image(f.image) + static_cast<size_t>(ys) * w + (span.begin + f.xLow);
      MaxRow(row + span.begin, src, span.end - span.begin);
    }
  });
}

// Arguments: 0 images, 1 output, 2 mask layer, 3 image mask, 4..11 offsets, 12 W, 13 H, 14 mask
// flag. The integer mean of the truncated bilinear samples whose corner pixel is above 1.
void StackAverageMotionKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const MotionFrames frames(MotionArgs(pass, 4), ImageMaskArg(pass, 3), in.count, in.width, in.height, true);
  StackGate gate(LayerArg(pass, 2, in), IntArg(pass, 14), in.width, in.count);
  const size_t w = static_cast<size_t>(in.width);
  uint32_t sums[kStackChunk];
  uint16_t counts[kStackChunk];
  ForMotionBlocks(task, in.width, in.height, out, gate, [&](int y, int x0, int n, const uint8_t* open, uint16_t* dst) {
    std::fill_n(sums, n, 0u);
    std::fill_n(counts, n, uint16_t{0});
    frames.ForEachSample(
        y, x0, n, kSampleMargin,
        [&](int, const MotionFrame& f, const FrameSample& sample) {
          if (sample.span.Empty()) return;
          const uint16_t* r0 = in.Image(f.image) + sample.start;
          AddBilinear(sums + sample.span.begin, counts + sample.span.begin, sample.span.end - sample.span.begin, r0,
                      r0 + w, Weights(f));
        },
        PrefetchBilinear{in});
    for (int i = 0; i < n; ++i) dst[i] = open[i] != 0 ? MeanPixel(sums[i], counts[i]) : uint16_t{0};
  });
}
