// The count stacks of the synthetic tracker: for each pixel, how many frames show a source along
// the trial motion. Frames are taken in image order at their integer offsets; a frame whose median
// at the sample is 0 takes one back from a positive count.
#include <algorithm>

#include "compute/compute_pass.h"
#include "compute/motion_frames.h"
#include "compute/stack_inputs.h"
#include "compute/stack_rows.h"
#include "compute/stacking_kernels.h"

namespace {

// Runs the count over the slice's rows. counted(j, p, m, s) says whether the frame's pixel p with
// median m (not 0) and spread s at the same place counts; spread may be null.
template <typename Counted>
void RunCount(const CpuSliceTask& task, const StackInputs& in, const uint16_t* median, const uint16_t* spread,
              uint16_t* out, int offsetsArg, Counted&& counted) {
  // Every image with a shift inside the image takes part; the image mask is not used.
  const MotionFrames frames(MotionArgs(*task.pass, offsetsArg), nullptr, in.count, in.width, in.height, false);
  const size_t w = static_cast<size_t>(in.width);
  ForSliceRows(task, in.height, [&](int y) {
    ForBlocks(0, in.width, [&](int x0, int n) {
      uint16_t* __restrict c = out + static_cast<size_t>(y) * w + static_cast<size_t>(x0);
      std::fill_n(c, n, uint16_t{0});
      for (const MotionFrame& f : frames.List()) {
        const int ys = frames.SourceRow(f, y, kSampleMargin);
        const ColumnSpan span = frames.Columns(f, x0, n, kSampleMargin);
        if (ys < 0 || span.Empty()) continue;
        const size_t start = static_cast<size_t>(ys) * w + static_cast<size_t>(x0 + span.begin + f.xLow);
        const uint16_t* __restrict p = in.Image(f.image) + start;
        const uint16_t* __restrict m = median + start;
        const uint16_t* __restrict s = spread != nullptr ? spread + start : median + start;
        uint16_t* __restrict cs = c + span.begin;
        for (int j = 0; j < span.end - span.begin; ++j) {
          const int up = m[j] != 0 && counted(p[j], m[j], s[j]) ? 1 : 0;
          const int down = m[j] == 0 && cs[j] > 0 ? 1 : 0;
          cs[j] = static_cast<uint16_t>(cs[j] + up - down);
        }
      }
    });
  });
}

}  // namespace

// Arguments: 0 images, 1 median layer, 2 output, 3..10 offsets, 11 W, 12 H, 13 median ceiling,
// 14 threshold above the median. A frame counts when its median is at most the ceiling and its
// pixel reaches median + threshold.
void StackCountKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  uint16_t* out = LayerArg(pass, 2, in);
  if (median == nullptr || out == nullptr) return;
  const int ceiling = ShortArg(pass, 13);
  const int threshold = ShortArg(pass, 14);
  RunCount(task, in, median, nullptr, out, 3, [ceiling, threshold](int p, int m, int) {
    return m <= ceiling && p >= m + threshold;
  });
}

// Arguments: 0 images, 1 median layer, 2 spread layer, 3 output, 4..11 offsets, 12 W, 13 H,
// 14 threshold in hundredths of the spread. A frame counts unless threshold > (pixel - median) /
// spread x 100.
void StackCountSpreadKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const uint16_t* median = LayerArg(pass, 1, in);
  const uint16_t* spread = LayerArg(pass, 2, in);
  uint16_t* out = LayerArg(pass, 3, in);
  if (median == nullptr || spread == nullptr || out == nullptr) return;
  const float threshold = ShortArg(pass, 14);
  RunCount(task, in, median, spread, out, 4, [threshold](int p, int m, int s) {
    return !(threshold > static_cast<float>(p - m) / static_cast<float>(s) * 100.0f);
  });
}
