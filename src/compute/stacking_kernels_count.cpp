// The count stacks of the synthetic tracker: for each pixel, how many frames show a source along
// the trial motion. Frames are taken in image order at their integer offsets; a frame whose median
// at the sample is 0 takes one back from a positive count.
#include <algorithm>

#include "compute/compute_pass.h"
#include "compute/motion_frames.h"
#include "compute/stack_count_row.h"
#include "compute/stack_inputs.h"
#include "compute/stack_row_ops.h"
#include "compute/stack_rows.h"
#include "compute/stacking_kernels.h"

namespace {

// Runs the count over the slice's rows (see CountRow).
template <typename CountStep>
void RunCount(const CpuSliceTask& task, const StackInputs& in, const uint16_t* median, const uint16_t* spread,
              uint16_t* out, int offsetsArg, CountStep&& countFrame) {
  const MotionFrames frames = CountFrames(MotionArgs(*task.pass, offsetsArg), in);
  const size_t w = static_cast<size_t>(in.width);
  ForSliceRows(task, in.height, [&](int y) {
    CountRow(frames, in, median, spread, y, out + static_cast<size_t>(y) * w, countFrame);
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
  RunCount(task, in, median, nullptr, out, 3,
           [ceiling, threshold](uint16_t* c, int n, const CountRun& run) {
             CountFrame(c, n, run.pixels, run.median, ceiling, threshold);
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
  RunCount(task, in, median, spread, out, 4, CountSpreadStep{threshold});
}
