// One row of a count stack: the frames at their integer motion offsets, one block of pixels at a
// time. Shared by the count kernels and the count step of the fused tracker stack.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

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

// The same step over the count floor instead of the spread. Whether a frame's pixel reaches the
// floor there does not depend on the motion, so it is marked once per frame row (FloorReachRows)
// and every motion that reads the row adds the marks at its own shift: a byte per sample instead of
// a pixel and a floor. The median is read only for its "0 takes one back" test, on rows that hold
// a 0. Used by the fused tracker stack, whose slices walk consecutive rows: the processor's own
// prefetcher follows those streams, and asking for the rows ahead as well made the search slower.
class CountFloorStep {
 public:
  static constexpr bool kPrefetch = false;
  CountFloorStep(const uint16_t* median, int width, int height, int images)
      : medianZeros_(median, width, height), reached_(width, images) {}
  void operator()(uint16_t* c, int n, const CountRun& run) {
    const uint8_t* reached = reached_.Row(run.image, run.row, run.pixels - run.column, run.extra - run.column);
    if (medianZeros_.HasZero(run.row)) {
      CountReachedFrame(c, n, reached + run.column, run.median);
    } else {
      AddReached(c, n, reached + run.column);
    }
  }

 private:
  ZeroRows medianZeros_;
  FloorReachRows reached_;
};
