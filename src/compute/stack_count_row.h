// One row of a count stack: the frames at their integer motion offsets, one block of pixels at a
// time. Shared by the count kernels and the count step of the fused tracker stack.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "compute/motion_frames.h"
#include "compute/stack_inputs.h"
#include "compute/stack_row_ops.h"
#include "compute/stack_rows.h"
#include "compute/zero_rows.h"

// Writes row y of a count stack into row (W pixels): countFrame(counts, n, pixels, median, extra, ys)
// is the step of one frame over a run of pixels of its row ys; extra is a per-pixel array sampled
// like the median (the spread, or the count floor), null for the plain count.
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
          countFrame(c + sample.span.begin, sample.span.end - sample.span.begin, in.Image(f.image) + sample.start,
                     median + sample.start, extra != nullptr ? extra + sample.start : nullptr,
                     frames.SourceRow(f, y, kSampleMargin));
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
  void operator()(uint16_t* c, int n, const uint16_t* p, const uint16_t* m, const uint16_t* s, int) const {
    CountFrameSpread(c, n, p, m, s, threshold);
  }
};

// The same step over the count floor instead of the spread. The median is read only for its "0
// takes one back" test, so rows of the median without a 0 are counted from the pixels and the
// floor alone. Used by the fused tracker stack, whose slices walk consecutive rows: the
// processor's own prefetcher follows those streams, and asking for the rows ahead as well made
// the search slower.
class CountFloorStep {
 public:
  static constexpr bool kPrefetch = false;
  CountFloorStep(const uint16_t* median, int width, int height) : medianZeros_(median, width, height) {}
  void operator()(uint16_t* c, int n, const uint16_t* p, const uint16_t* m, const uint16_t* f, int ys) {
    if (medianZeros_.HasZero(ys)) {
      CountFrameFloor(c, n, p, m, f);
    } else {
      CountFrameAboveFloor(c, n, p, f);
    }
  }

 private:
  ZeroRows medianZeros_;
};
