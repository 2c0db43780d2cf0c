// Calibration kernels on processor row slices.
#include "compute/calibration_kernels.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "compute/stack_inputs.h"
#include "compute/stack_rows.h"

namespace {

// Calibrates 16-bit images and flattens their background, one slice of rows per task. The first
// kernel applies dark, flat, gain and offset to an image; the second estimates a background around
// each pixel from a row window and a column window, and on its last pass divides the source by it.
// Both fetch their arguments from the pass by position, return without writing when a needed layer
// is missing, and turn results into pixels through CalibratedPixel. The table at the end pairs
// them with their kernel ids.
constexpr int kMaxSmoothWindow = 50;

// A computed value as a pixel: truncated toward zero into 0..65535 (NaN gives 0).
uint16_t CalibratedPixel(float v) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
  if (!(v > 0.0f)) return 0;
  // Converting a float beyond the 16-bit range is undefined in C++, so large values are cut off
  // before the cast.
  if (v >= 65535.0f) return 65535;
  return static_cast<uint16_t>(v);
}

// The statistic of the smoothing window: the mean, or the value at `position` of the sorted
// values. `values` is reordered.
double WindowStatistic(uint16_t* values, int count, int position, bool mean) {
  if (mean) {
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += values[i];
    return sum / count;
  }
  // A partial sort is enough to put the right value at `position`, which must be below `count`:
  // for 9, 2, 5 and position 1 the result is 5.
  std::nth_element(values, values + position, values + count);
  return values[position];
}

struct SmoothParams {
  int length;    // L, 1..50
  int half;      // floor(L / 2)
  int position;  // 0..L-1
  bool mean;
  bool lastPass;
  float level;
};

// The background at (x, y): the mean of the row and column statistics, each truncated to 16 bits.
float Background(const uint16_t* work, int width, int x, int y, const SmoothParams& p) {
  // Only the first p.length entries are filled and read, so the length must not exceed
  // kMaxSmoothWindow.
  std::array<uint16_t, kMaxSmoothWindow> values;
  const size_t w = static_cast<size_t>(width);
  // The window starts half a length before x: length 5 covers x-2 to x+2, length 4 covers x-2 to
  // x+1. The caller keeps x and y far enough from the edges.
  const uint16_t* row = work + static_cast<size_t>(y) * w + static_cast<size_t>(x - p.half);
  std::copy_n(row, p.length, values.begin());
  const auto a = static_cast<uint16_t>(WindowStatistic(values.data(), p.length, p.position, p.mean));
  const uint16_t* column = work + static_cast<size_t>(y - p.half) * w + static_cast<size_t>(x);
  for (int k = 0; k < p.length; ++k) values[static_cast<size_t>(k)] = column[static_cast<size_t>(k) * w];
  const auto c = static_cast<uint16_t>(WindowStatistic(values.data(), p.length, p.position, p.mean));
  // A row mean of 100.7 becomes 100, and with a column value of 103 the background is 101.5.
  return (static_cast<float>(c) + static_cast<float>(a)) * 0.5f;
}

const std::array<CpuKernelEntry, 2> kCalibrationKernels = {{
    {k_cal_pre_smooth, CalPreSmoothKernel},
    {k_cal_smooth, CalSmoothKernel},
}};

}  // namespace

void CalPreSmoothKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  const int index = ShortArg(pass, 12);
  uint16_t* out = LayerArg(pass, 3, in);
  if (out == nullptr || index >= in.count) return;
  const uint16_t* image = in.Image(index);
  const uint16_t* master = IntArg(pass, 4) == 1 ? LayerArg(pass, 1, in) : nullptr;
  const uint16_t* flat = IntArg(pass, 5) == 1 ? LayerArg(pass, 2, in) : nullptr;
  const float masterFactor = FloatArg(pass, 6);
  const float flatMean = FloatArg(pass, 7);
  const float gain = FloatArg(pass, 8);
  const float offset = FloatArg(pass, 9);
  ForSliceRows(task, in.height, [&](int y) {
    const size_t first = static_cast<size_t>(y) * static_cast<size_t>(in.width);
    for (size_t i = first; i < first + static_cast<size_t>(in.width); ++i) {
      float v = image[i];
      if (master != nullptr) v -= masterFactor * static_cast<float>(master[i]);
      // With v 1000, master 200 and factor 0.5, v is 900; flat 32768 and flat mean 16384 make it
      // 450, and gain 1 with offset 10 gives 460. Values may go below zero on the way, as limiting
      // happens only at the end.
      if (flat != nullptr && flat[i] != 0) v = v / static_cast<float>(flat[i]) * flatMean;
      out[i] = CalibratedPixel(v * gain + offset);
    }
  });
}

void CalSmoothKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 3, in);
  const uint16_t* src = nullptr;
  const uint16_t* work = nullptr;
  if (IntArg(pass, 4) == 1) {
    // The source and the work layer are separate here, so the last pass can divide the calibrated
    // image by a background taken from already smoothed data.
    src = LayerArg(pass, 1, in);
    work = LayerArg(pass, 2, in);
  } else if (ShortArg(pass, 12) < in.count) {
    src = work = in.Image(ShortArg(pass, 12));
  }
  if (out == nullptr || src == nullptr || work == nullptr) return;
  SmoothParams p{};
  p.length = std::min<int>(ShortArg(pass, 11), kMaxSmoothWindow);
  p.half = p.length / 2;
  // The inner max keeps the upper bound from falling below 0 when the length is 0, since
  // std::clamp needs ordered bounds.
  p.position = std::clamp(IntArg(pass, 5), 0, std::max(p.length - 1, 0));
  p.mean = IntArg(pass, 7) != 0;
  p.lastPass = IntArg(pass, 10) == 1;
  p.level = FloatArg(pass, 6);
  const size_t width = static_cast<size_t>(in.width);
  ForSliceRows(task, in.height, [&](int y) {
    const size_t first = static_cast<size_t>(y) * width;
    // Fills the border that has no full window. The output must be a different layer from the work
    // layer, because windows of later pixels and other rows still read the unsmoothed values.
    std::copy_n(work + first, width, out + first);
    // An empty window has no statistic: the pass only copies.
    if (p.length < 1 || y < p.half || y >= in.height - p.half) return;
    for (int x = p.half; x < in.width - p.half; ++x) {
      const size_t i = first + static_cast<size_t>(x);
      const float b = Background(work, in.width, x, y, p);
      if (!p.lastPass) {
        out[i] = CalibratedPixel(b);
      } else {
        // A source of 1500 over a background of 1000 at level 500 gives 750; a zero background is
        // written as 0 instead of being divided by.
        out[i] = CalibratedPixel(b > 0.0f ? static_cast<float>(src[i]) / b * p.level : b);
      }
    }
  });
}

std::span<const CpuKernelEntry> CalibrationCpuKernels() { return kCalibrationKernels; }
