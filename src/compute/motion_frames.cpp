// Selecting the images of a motion stack and the columns each one covers.
#include "compute/motion_frames.h"

#include <algorithm>

namespace {

// A low-offset weight below this leaves the whole-pixel sample on the high offset.
constexpr float kWholeShiftTolerance = 1e-6f;

}  // namespace

MotionFrames::MotionFrames(const MotionArrays& arrays, const int32_t* mask, int count, int width, int height,
                           bool bilinear)
    : width_(width), height_(height) {
  if (arrays.xLow == nullptr) return;
  for (int k = 0; k < count; ++k) {
    if (mask != nullptr && mask[k] == 0) continue;
    int32_t xLow = arrays.xLow[k], yLow = arrays.yLow[k];
    if (!bilinear) {
      // Sampling at one whole offset: a negative whole shift (or one a rounding error away from
      // whole, such as the tiny shift of an axis without motion) keeps its pixel in the high
      // entry, the low one lying a pixel further with no weight; take the pixel it lands on.
      if (arrays.xWeightLow[k] < kWholeShiftTolerance && arrays.xWeightHigh[k] > 0) xLow = arrays.xHigh[k];
      if (arrays.yWeightLow[k] < kWholeShiftTolerance && arrays.yWeightHigh[k] > 0) yLow = arrays.yHigh[k];
    }
    if (xLow <= -width || xLow >= width || yLow <= -height || yLow >= height) continue;
    if (bilinear && (arrays.xHigh[k] != xLow + 1 || arrays.yHigh[k] != yLow + 1)) continue;
    MotionFrame f;
    f.image = k;
    f.xLow = xLow;
    f.yLow = yLow;
    f.w00 = arrays.xWeightLow[k] * arrays.yWeightLow[k];
    f.w10 = arrays.xWeightHigh[k] * arrays.yWeightLow[k];
    f.w01 = arrays.xWeightLow[k] * arrays.yWeightHigh[k];
    f.w11 = arrays.xWeightHigh[k] * arrays.yWeightHigh[k];
    frames_.push_back(f);
  }
}

int MotionFrames::SourceRow(const MotionFrame& f, int y, int margin) const {
  const int ys = y + f.yLow;
  return ys >= margin && ys <= height_ - 1 - margin ? ys : -1;
}

ColumnSpan MotionFrames::Columns(const MotionFrame& f, int x0, int n, int margin) const {
  // Columns x with margin <= x + xLow <= W - 1 - margin, relative to x0.
  ColumnSpan span;
  span.begin = std::clamp(margin - f.xLow - x0, 0, n);
  span.end = std::clamp(width_ - margin - f.xLow - x0, 0, n);
  return span;
}

FrameSample MotionFrames::Sample(const MotionFrame& f, int y, int x0, int n, int margin) const {
  FrameSample sample;
  const int ys = SourceRow(f, y, margin);
  if (ys < 0) return sample;
  sample.span = Columns(f, x0, n, margin);
  if (sample.span.Empty()) return FrameSample{};
  sample.row = ys;
  sample.column = x0 + sample.span.begin + f.xLow;
  sample.start = static_cast<size_t>(ys) * static_cast<size_t>(width_) + static_cast<size_t>(sample.column);
  return sample;
}
