// Stacks along a motion: median (3), median of the signal above the median stack (4) and of that
// signal in hundredths of the spread (5), maximum (7) and mean (9). Image k is sampled at its
// motion offset, bilinearly between the four pixels around (x + xLow[k], y + yLow[k]).
#include <algorithm>
#include <memory>
#include <type_traits>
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
#include "compute/zero_rows.h"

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
  const uint16_t* median = columns.OrderedSlot(columns.Slots() / 2);
  KeepOpenValid(out, n, median, columns.Counts(), open);
}

// Argument positions of a gated motion median stack.
struct MotionMedianLayout {
  int maskLayerArg;
  int imageMaskArg;
  int offsetsArg;
  int flagArg;
};

// Median scratch by slot count for the motions that one thread stacks in turn: a motion's block is
// selected and written before the next motion fills its own, so one set of slot rows serves them
// all and stays in the first cache levels (a set per motion left each motion's rows to be fetched
// back from further out).
class SharedMedianColumns {
 public:
  StackColumns& For(int slots) {
    for (const auto& c : columns_) {
      if (c->Slots() == slots) return *c;
    }
    columns_.push_back(std::make_unique<StackColumns>(slots, StackColumns::Filler::kBalanced));
    return *columns_.back();
  }

 private:
  std::vector<std::unique_ptr<StackColumns>> columns_;
};

// The median over the frames of the values fillFrame(columns, slot, f, sample) puts into a frame's
// slot, for the motion stacks with a mask layer, an image mask and gating, one output row at a
// time. The scratch comes from `shared` when given, else the rows hold their own.
template <typename FillFrame>
class MotionMedianRows {
 public:
  MotionMedianRows(const MotionArrays& offsets, const int32_t* imageMask, const StackInputs& in, uint16_t* out,
                   StackGate& gate, FillFrame& fillFrame, SharedMedianColumns* shared = nullptr)
      : in_(in),
        out_(out),
        gate_(gate),
        fillFrame_(fillFrame),
        frames_(offsets, imageMask, in.count, in.width, in.height, true),
        own_(shared != nullptr ? nullptr
                               : std::make_unique<StackColumns>(frames_.Size(), StackColumns::Filler::kBalanced)),
        columns_(shared != nullptr ? shared->For(frames_.Size()) : *own_),
        network_(frames_.Size(), {frames_.Size() / 2}) {}

  void Row(int y) {
    MotionRowBlocks(y, in_.width, in_.height, out_, gate_,
                    [&](int yy, int x0, int n, const uint8_t* open, uint16_t* dst) { Block(yy, x0, n, open, dst); });
  }

 private:
  void Block(int y, int x0, int n, const uint8_t* open, uint16_t* dst) {
    if (frames_.Size() == 0) {
      std::fill_n(dst, n, uint16_t{0});
      return;
    }
    columns_.Begin(n);
    frames_.ForEachSample(
        y, x0, n, kSampleMargin,
        [&](int slot, const MotionFrame& f, const FrameSample& sample) {
          if (sample.span.Empty()) {
            columns_.Put(slot, ColumnSpan{}, [](uint16_t*) { return false; },
                         [](const SlotRow& row) { FillSlotFromPixels(row, ColumnSpan{}, nullptr); });
          } else {
            fillFrame_(columns_, slot, f, sample);
          }
        },
        [&](const MotionFrame& f, const FrameSample& sample) {
          if constexpr (PrefetchesRows<FillFrame>()) PrefetchBilinear{in_}(f, sample);
        });
    columns_.Select(network_);
    WriteMedian(columns_, open, n, dst);
  }

  const StackInputs& in_;
  uint16_t* out_;
  StackGate& gate_;
  FillFrame& fillFrame_;
  MotionFrames frames_;
  std::unique_ptr<StackColumns> own_;
  StackColumns& columns_;
  SelectionNetwork network_;
};

// MotionMedianRows of the pass's arguments: walk(row) calls row(y) for each output row the caller
// computes.
template <typename Walk, typename FillFrame>
void RunMotionMedianRows(const ComputePass& pass, const StackInputs& in, uint16_t* out,
                         const MotionMedianLayout& layout, StackGate& gate, Walk&& walk, FillFrame&& fillFrame) {
  MotionMedianRows<std::remove_reference_t<FillFrame>> rows(MotionArgs(pass, layout.offsetsArg),
                                                             ImageMaskArg(pass, layout.imageMaskArg), in, out, gate,
                                                             fillFrame);
  walk([&](int y) { rows.Row(y); });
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
// spread. The scaled rows carry over to the next output row (the slice walks its rows in order)
// and are held by image, so motions that read the same frame rows share them. Where neither
// sample row of the spread holds a 0, every scaled value is finite and at most 65535 in size.
struct FillAboveSpread {
  const StackInputs& in;
  const uint16_t* median;
  const uint16_t* spread;
  StackScaledRows scaled{in.width};
  ZeroRows spreadZeros{spread, in.width, in.height};
  void operator()(StackColumns& columns, int slot, const MotionFrame& f, const FrameSample& rows) {
    const uint16_t* image = in.Image(f.image);
    const uint16_t* r0 = image + rows.start;
    const int n = rows.span.end - rows.span.begin;
    const float* z0 = scaled.Row(f.image, rows.row, rows.column, n + 1, image, median, spread);
    const float* z1 = scaled.Row(f.image, rows.row + 1, rows.column, n + 1, image, median, spread);
    const auto bounded = [&] { return !spreadZeros.HasZero(rows.row) && !spreadZeros.HasZero(rows.row + 1); };
    columns.PutLanes(
        slot, rows.span,
        [&](uint16_t* values) { return StoreSlotAboveSpreadScaled(values, n, z0, z1, r0, Weights(f), bounded()); },
        [&](uint16_t* values) {
          return StoreSlotAboveSpreadScaledLanes(values, n, z0, z1, r0, Weights(f), bounded());
        },
        [&](const SlotRow& row) { FillSlotAboveSpreadScaled(row, rows.span, z0, z1, r0, Weights(f)); });
  }
};

// FillAboveSpread for the fused stack, whose slices walk runs of consecutive rows: the rows are
// not asked for ahead, as the processor's own prefetcher follows those streams and the extra
// requests made the search slower.
struct FillAboveSpreadRun : FillAboveSpread {
  static constexpr bool kPrefetch = false;
};

// Argument layout of the median-above-spread stack.
constexpr MotionMedianLayout kAboveSpreadLayout{4, 5, 6, 16};

// The further motions of the fused count and median-above-spread stack: where the first one's
// arguments start and how many each takes (output, count layer, eight offset arrays).
constexpr int kFirstMotionArg = 21;
constexpr int kArgsPerMotion = 10;

// One motion's layers and offsets in the fused stack's arguments.
struct CountedMotion {
  uint16_t* out;
  uint16_t* counts;
  int offsetsArg;
};

// One motion of the fused count and median-above-spread stack over a slice's run of rows: Row(y)
// counts the rows the gate of row y reads that are not counted yet, then stacks row y. The rows of
// the run are counted straight into the motion's count layer; the rows on either side that the
// gate reads go to the scratch.
class CountedAboveSpread {
 public:
  // What every motion of the launch reads.
  struct Planes {
    const StackInputs& in;
    const uint16_t* median;
    const uint16_t* floor;
    const int32_t* imageMask;
    int32_t flag;
  };

  CountedAboveSpread(const Planes& planes, const MotionArrays& offsets, const CountedMotion& motion, RowRun run,
                     std::vector<uint16_t>& scratch, CountFloorStep& countStep, FillAboveSpreadRun& fill,
                     SharedMedianColumns& columns)
      : in_(planes.in),
        floor_(planes.floor),
        halo_(planes.flag == 2 ? 9 : 2),  // rows the gate reads above and below (rays or neighbourhood)
        first_(std::max(run.begin - halo_, 0)),
        last_(std::min(run.end + halo_, in_.height)),
        next_(first_),
        countRows_(CountRows(motion.counts, run, scratch)),
        countStep_(countStep),
        countFrames_(CountFrames(offsets, in_)),
        gate_(std::vector<const uint16_t*>(countRows_.begin(), countRows_.end()), planes.flag, in_.width, in_.count,
              first_),
        rows_(offsets, planes.imageMask, in_, motion.out, gate_, fill, &columns) {}

  void Row(int y) {
    for (const int end = std::min(y + halo_ + 1, last_); next_ < end; ++next_) {
      countStep_.Row(countFrames_, in_, floor_, next_, countRows_[static_cast<size_t>(next_ - first_)]);
    }
    rows_.Row(y);
  }

 private:
  // Where each row from first_ to last_ is counted: the run's rows in the count layer, the others
  // in the scratch (sized here).
  std::vector<uint16_t*> CountRows(uint16_t* counts, RowRun run, std::vector<uint16_t>& scratch) const {
    const size_t w = static_cast<size_t>(in_.width);
    scratch.resize(static_cast<size_t>((run.begin - first_) + (last_ - run.end)) * w);
    std::vector<uint16_t*> rows;
    uint16_t* spare = scratch.data();
    for (int r = first_; r < last_; ++r) {
      if (r >= run.begin && r < run.end) {
        rows.push_back(counts + static_cast<size_t>(r) * w);
      } else {
        rows.push_back(spare);
        spare += w;
      }
    }
    return rows;
  }

  const StackInputs& in_;
  const uint16_t* floor_;
  int halo_;
  int first_;
  int last_;
  int next_;  // the next row to count
  std::vector<uint16_t*> countRows_;
  CountFloorStep& countStep_;
  MotionFrames countFrames_;
  StackGate gate_;
  MotionMedianRows<FillAboveSpreadRun> rows_;
};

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
// this kernel writes) and 19 the count floor of the pass's threshold (SpreadCountFloor, W x H);
// then, when present, 20 the number M of further motions and for each motion i < M its output
// (21 + 10 i), its count layer (22 + 10 i) and its offsets (23 + 10 i ..). Writes for each motion
// the spread count and the median-above-spread stack gated by it, as the two kernels do one after
// the other. The slice takes a run of consecutive rows and, row by row, counts each motion's row
// just before its median stack reaches it and then stacks it, so the frame rows come from memory
// once for both stacks and for every motion that reads the same rows (motions that differ in their
// x-rate only), and their scaled rows are shared; the rows on either side of the run that the gate
// reads are counted again into the slice's scratch, never written.
void StackCountMedianAboveSpreadKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  const uint16_t* spread = LayerArg(pass, 2, in);
  const uint16_t* floor = LayerArg(pass, 19, in);
  if (median == nullptr || spread == nullptr || floor == nullptr) return;
  std::vector<CountedMotion> motions{{LayerArg(pass, 3, in), LayerArg(pass, 4, in), kAboveSpreadLayout.offsetsArg}};
  const int more = std::max(IntArg(pass, kFirstMotionArg - 1), 0);
  for (int i = 0; i < more; ++i) {
    const int at = kFirstMotionArg + kArgsPerMotion * i;
    motions.push_back({LayerArg(pass, at, in), LayerArg(pass, at + 1, in), at + 2});
  }
  for (const CountedMotion& m : motions) {
    if (m.out == nullptr || m.counts == nullptr) return;
  }
  const RowRun run = ShrinkingSliceRowRun(task, in.height);
  if (run.begin >= run.end) return;
  const int32_t flag = IntArg(pass, kAboveSpreadLayout.flagArg);
  const int32_t* imageMask = ImageMaskArg(pass, kAboveSpreadLayout.imageMaskArg);
  thread_local std::vector<std::vector<uint16_t>> scratch;
  if (scratch.size() < motions.size()) scratch.resize(motions.size());
  CountFloorStep countStep(median, in.width, in.height, in.count);
  FillAboveSpreadRun fill{{in, median, spread}};
  SharedMedianColumns columns;
  std::vector<std::unique_ptr<CountedAboveSpread>> rows;
  rows.reserve(motions.size());
  for (size_t k = 0; k < motions.size(); ++k) {
    rows.push_back(std::make_unique<CountedAboveSpread>(
        CountedAboveSpread::Planes{in, median, floor, imageMask, flag}, MotionArgs(pass, motions[k].offsetsArg),
        motions[k], run, scratch[k], countStep, fill, columns));
  }
  for (int y = run.begin; y < run.end; ++y) {
    for (const auto& motion : rows) motion->Row(y);
  }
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
