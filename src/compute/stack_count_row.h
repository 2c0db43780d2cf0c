// One row of a count stack: the frames at their integer motion offsets, one block of pixels at a
// time. Shared by the count kernels and the count step of the fused tracker stack.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "compute/floor_reach_rows.h"
#include "compute/motion_frames.h"
#include "compute/stack_inputs.h"
#include "compute/stack_row_ops.h"
#include "compute/stack_rows.h"
#include "compute/zero_rows.h"

// What the count step of one frame reads over a run of pixels: pixels, median and extra from the
// sample corner of the run's first pixel on, extra being a per-pixel array sampled like the median
// (the spread, or the count floor; null for the plain count), and where that corner lies.
struct CountRun {
  const uint16_t* pixels;
  const uint16_t* median;
  const uint16_t* extra;
  int image;
  int row;     // ys
  int column;  // xs
};

// Writes row y of a count stack into row (W pixels): countFrame(counts, n, run) is the step of one
// frame over a run of n pixels.
template <typename CountStep>
void CountRow(const MotionFrames& frames, const StackInputs& in, const uint16_t* median, const uint16_t* extra, int y,
              uint16_t* row, CountStep&& countFrame) {
  ForBlocks(0, in.width, [&](int x0, int n) {
    uint16_t* c = row + static_cast<size_t>(x0);
    std::fill_n(c, n, uint16_t{0});
    frames.ForEachSample(
        y, x0, n, kSampleMargin,
        [&](int, const MotionFrame& f, const FrameSample& sample) {
          if (sample.span.Empty()) return;
          const int ys = frames.SourceRow(f, y, kSampleMargin);
          const CountRun run{in.Image(f.image) + sample.start,
                             median + sample.start,
                             extra != nullptr ? extra + sample.start : nullptr,
                             f.image,
                             ys,
                             static_cast<int>(sample.start - static_cast<size_t>(ys) * static_cast<size_t>(in.width))};
          countFrame(c + sample.span.begin, sample.span.end - sample.span.begin, run);
        },
        [&](const MotionFrame& f, const FrameSample& sample) {
          if constexpr (PrefetchesRows<std::remove_reference_t<CountStep>>()) {
            const int count = sample.span.end - sample.span.begin;
            PrefetchPixels(in.Image(f.image) + sample.start, count);
            PrefetchPixels(median + sample.start, count);
            if (extra != nullptr) PrefetchPixels(extra + sample.start, count);
          }
        });
  });
}

// The frames of a count stack: every image with a shift inside the image; the image mask is not
// used.
inline MotionFrames CountFrames(const MotionArrays& offsets, const StackInputs& in) {
  return MotionFrames(offsets, nullptr, in.count, in.width, in.height, false);
}

// The frame step of the spread count: a frame counts unless threshold > (pixel - median) / spread x 100.
struct CountSpreadStep {
  float threshold;
  void operator()(uint16_t* c, int n, const CountRun& run) const {
    CountFrameSpread(c, n, run.pixels, run.median, run.extra, threshold);
  }
};

// The same count over the count floor instead of the spread, for the fused tracker stack. Whether
// a frame's pixel reaches the floor there does not depend on the motion, so it is marked once per
// frame row (FloorReachRows) and every motion that reads the row counts the marks at its own
// shift: a byte per sample instead of a pixel and a floor. Where no median of a block's frame
// rows is 0, the columns that every frame covers are counted in one pass as sums of the marks;
// otherwise the frames are counted one after the other, as CountRow does, the median read for
// its "0 takes one back" test on rows that hold a 0. (The fused stack's slices walk consecutive
// rows: the processor's own prefetcher follows those streams, so no rows are asked for ahead.)
class CountFloorStep {
 public:
  CountFloorStep(const uint16_t* median, int width, int height, int images)
      : median_(median), medianZeros_(median, width, height), reached_(width, images) {}

  // Row y of the count stack of `frames` over the count floor into row (W pixels).
  void Row(const MotionFrames& frames, const StackInputs& in, const uint16_t* floor, int y, uint16_t* row) {
    const size_t w = static_cast<size_t>(in.width);
    ForBlocks(0, in.width, [&](int x0, int n) {
      uint16_t* c = row + static_cast<size_t>(x0);
      runs_.clear();
      bool zero = false;
      frames.ForEachSample(
          y, x0, n, kSampleMargin,
          [&](int, const MotionFrame& f, const FrameSample& sample) {
            if (sample.span.Empty()) return;
            const int ys = frames.SourceRow(f, y, kSampleMargin);
            const size_t rowStart = static_cast<size_t>(ys) * w;
            const uint8_t* marks =
                reached_.Row(f.image, ys, in.Image(f.image) + rowStart, floor + rowStart) + (sample.start - rowStart);
            const bool rowZero = medianZeros_.HasZero(ys);
            zero = zero || rowZero;
            runs_.push_back(Run{marks, median_ + sample.start, sample.span, rowZero});
          },
          [](const MotionFrame&, const FrameSample&) {});
      if (!zero && runs_.size() <= static_cast<size_t>(kMaxSummedMarks) && SumRuns(c, n)) return;
      std::fill_n(c, n, uint16_t{0});
      for (const Run& r : runs_) {
        const int count = r.span.end - r.span.begin;
        if (r.zero) {
          CountReachedFrame(c + r.span.begin, count, r.marks, r.median);
        } else {
          AddReached(c + r.span.begin, count, r.marks);
        }
      }
    });
  }

 private:
  // One frame's samples of a block: its marks and median from the first sample on.
  struct Run {
    const uint8_t* marks;
    const uint16_t* median;
    ColumnSpan span;
    bool zero;  // the median row holds a 0
  };

  // The counts of a block of n pixels without a median of 0: the columns that every frame covers
  // summed in one pass, the few at either end frame by frame. False when no column is covered by
  // every frame.
  bool SumRuns(uint16_t* c, int n) {
    int begin = 0, end = n;
    for (const Run& r : runs_) {
      begin = std::max(begin, r.span.begin);
      end = std::min(end, r.span.end);
    }
    if (begin >= end) return false;
    marks_.clear();
    for (const Run& r : runs_) marks_.push_back(r.marks + (begin - r.span.begin));
    SumMarks(c + begin, end - begin, marks_.data(), static_cast<int>(marks_.size()));
    std::fill(c, c + begin, uint16_t{0});
    std::fill(c + end, c + n, uint16_t{0});
    for (const Run& r : runs_) {
      if (r.span.begin < begin) AddReached(c + r.span.begin, begin - r.span.begin, r.marks);
      if (r.span.end > end) AddReached(c + end, r.span.end - end, r.marks + (end - r.span.begin));
    }
    return true;
  }

  const uint16_t* median_;
  ZeroRows medianZeros_;
  FloorReachRows reached_;
  std::vector<Run> runs_;
  std::vector<const uint8_t*> marks_;
};
