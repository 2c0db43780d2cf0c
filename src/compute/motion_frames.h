// MotionFrames: the images a motion stack samples, with each image's integer shift and the four
// bilinear weights of its sample, and the range of output columns whose sample lies inside the
// image on a given row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The eight per-image offset arrays of a motion, in kernel argument order.
struct MotionArrays {
  const int32_t* xLow = nullptr;
  const int32_t* xHigh = nullptr;
  const float* xWeightLow = nullptr;
  const float* xWeightHigh = nullptr;
  const int32_t* yLow = nullptr;
  const int32_t* yHigh = nullptr;
  const float* yWeightLow = nullptr;
  const float* yWeightHigh = nullptr;
};

struct MotionFrame {
  int image = 0;  // k
  int32_t xLow = 0;
  int32_t yLow = 0;
  // Weights of P(xs, ys), P(xs + 1, ys), P(xs, ys + 1) and P(xs + 1, ys + 1).
  float w00 = 0, w10 = 0, w01 = 0, w11 = 0;
};

// Output columns [begin, end) of a block, counted from the block's first column.
struct ColumnSpan {
  int begin = 0;
  int end = 0;
  bool Empty() const { return begin >= end; }
};

// Where a frame's samples of a block lie: the output columns that have one, and the offset within
// the frame's image of the sample corner of the first of them. An empty span: no sample.
struct FrameSample {
  ColumnSpan span;
  size_t start = 0;
  int row = 0;     // of the sample corner (start / W)
  int column = 0;  // (start % W)
};

class MotionFrames {
 public:
  // Image k takes part when its mask entry is nonzero (all images when mask is null) and its
  // shift can place a sample inside a W x H image; for bilinear sampling its high offsets must
  // also be its low offsets plus one. Without bilinear sampling an image is sampled at the whole
  // pixel its shift lands on: the low offset, or the high one when the low one has (all but) no
  // weight, as for a negative whole shift. Images keep their order.
  MotionFrames(const MotionArrays& arrays, const int32_t* mask, int count, int width, int height, bool bilinear);

  const std::vector<MotionFrame>& List() const { return frames_; }
  int Size() const { return static_cast<int>(frames_.size()); }

  // The row of image f's sample for output row y when 0 <= margin <= ys <= H - 1 - margin, else -1.
  int SourceRow(const MotionFrame& f, int y, int margin) const;
  // Columns of the block [x0, x0 + n) whose sample column lies in [margin, W - 1 - margin].
  ColumnSpan Columns(const MotionFrame& f, int x0, int n, int margin) const;
  // The samples of frame f for the block [x0, x0 + n) of output row y, both sample coordinates
  // kept within margin of the image's edges.
  FrameSample Sample(const MotionFrame& f, int y, int x0, int n, int margin) const;

  // Calls visit(slot, frame, sample) for the frames in order. Before a frame is visited, prefetch
  // (frame, sample) is called for the next one that has samples, so that its rows are on their
  // way into the cache while this one is combined.
  template <typename Visit, typename Prefetch>
  void ForEachSample(int y, int x0, int n, int margin, Visit&& visit, Prefetch&& prefetch) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<MotionFrame> frames_;
};

template <typename Visit, typename Prefetch>
void MotionFrames::ForEachSample(int y, int x0, int n, int margin, Visit&& visit, Prefetch&& prefetch) const {
  const int count = Size();
  if (count == 0) return;
  FrameSample sample = Sample(frames_[0], y, x0, n, margin);
  for (int s = 0; s < count; ++s) {
    FrameSample next;
    if (s + 1 < count) {
      next = Sample(frames_[static_cast<size_t>(s + 1)], y, x0, n, margin);
      if (!next.span.Empty()) prefetch(frames_[static_cast<size_t>(s + 1)], next);
    }
    visit(s, frames_[static_cast<size_t>(s)], sample);
    sample = next;
  }
}

// Asks for `count` pixels from `row` on to be brought into the cache.
inline void PrefetchPixels(const uint16_t* row, int count) {
  const char* bytes = reinterpret_cast<const char*>(row);
  for (int b = 0; b < count * 2; b += 64) __builtin_prefetch(bytes + b);
}

// Whether a kernel's frame step wants the next frame's rows asked for ahead: yes unless the step
// declares kPrefetch false.
template <typename Step>
constexpr bool PrefetchesRows() {
  if constexpr (requires { Step::kPrefetch; }) {
    return Step::kPrefetch;
  } else {
    return true;
  }
}
