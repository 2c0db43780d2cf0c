// Stacks of the images as they lie: median (2), maximum (6), mean (8), the interquartile spread of
// each pixel (10) and of the 3 x 3 extremes (11).
#include <algorithm>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/stack_columns.h"
#include "compute/stack_inputs.h"
#include "compute/stack_row_ops.h"
#include "compute/stack_rows.h"
#include "compute/stacking_kernels.h"

namespace {

size_t RowStart(const StackInputs& in, int y, int x0) {
  return static_cast<size_t>(y) * static_cast<size_t>(in.width) + static_cast<size_t>(x0);
}

// max(1, q3 - q1) of the n valid values in sorted slots, q1 at floor(n / 4) and q3 at
// floor(3n / 4); 1 with fewer than two values.
void WriteSpread(StackColumns& columns, int n, uint16_t* out) {
  const uint16_t* counts = columns.Counts();
  for (int i = 0; i < n; ++i) {
    const int c = counts[i];
    if (c < 2) {
      out[i] = 1;
      continue;
    }
    const int d = columns.Slot(3 * c / 4)[i] - columns.Slot(c / 4)[i];
    out[i] = static_cast<uint16_t>(std::max(d, 1));
  }
}

// Slot `slot` of a block of n pixels: the pixels of src, valid above 1.
void PutPixels(StackColumns& columns, int slot, int n, const uint16_t* src) {
  columns.Put(
      slot, ColumnSpan{0, n}, [&](uint16_t* values) { return StoreSlotFromPixels(values, n, src); },
      [&](const SlotRow& row) { FillSlotFromPixels(row, ColumnSpan{0, n}, src); });
}

// Slot `slot` of a block of n pixels: values, valid where above is above 1.
void PutValues(StackColumns& columns, int slot, int n, const uint16_t* values, const uint16_t* above) {
  columns.Put(
      slot, ColumnSpan{0, n}, [&](uint16_t* dst) { return StoreSlotFromValues(dst, n, values, above); },
      [&](const SlotRow& row) { FillSlotFromValues(row, ColumnSpan{0, n}, values, above); });
}

}  // namespace

// Arguments: 0 images, 1 output, 2 image mask, 3 W, 4 H. The median of the included values above 1.
void StackMedianZeroKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const std::vector<int> images = IncludedImages(ImageMaskArg(pass, 2), in.count);
  const int slots = static_cast<int>(images.size());
  StackColumns columns(slots, StackColumns::Filler::kBalanced);
  const SelectionNetwork network(slots, {slots / 2});
  ForSliceRows(task, in.height, [&](int y) {
    ForBlocks(0, in.width, [&](int x0, int n) {
      uint16_t* dst = out + RowStart(in, y, x0);
      if (slots == 0) {
        std::fill_n(dst, n, uint16_t{0});
        return;
      }
      columns.Begin(n);
      for (int s = 0; s < slots; ++s) PutPixels(columns, s, n, in.Image(images[static_cast<size_t>(s)]) + RowStart(in, y, x0));
      columns.Select(network);
      const uint16_t* median = columns.Slot(slots / 2);
      const uint16_t* counts = columns.Counts();
      for (int i = 0; i < n; ++i) dst[i] = counts[i] != 0 ? median[i] : uint16_t{0};
    });
  });
}

// Arguments: 0 images, 1 output, 2 image mask, 3 W, 4 H. The maximum of the included values.
void StackMaxZeroKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const std::vector<int> images = IncludedImages(ImageMaskArg(pass, 2), in.count);
  ForSliceRows(task, in.height, [&](int y) {
    uint16_t* dst = out + RowStart(in, y, 0);
    std::fill_n(dst, in.width, uint16_t{0});
    for (int k : images) MaxRow(dst, in.Image(k) + RowStart(in, y, 0), in.width);
  });
}

// Arguments: 0 images, 1 output, 2 image mask, 3 W, 4 H. The integer mean of the included values
// above 1.
void StackAverageZeroKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const std::vector<int> images = IncludedImages(ImageMaskArg(pass, 2), in.count);
  uint32_t sums[kStackChunk];
  uint16_t counts[kStackChunk];
  ForSliceRows(task, in.height, [&](int y) {
    ForBlocks(0, in.width, [&](int x0, int n) {
      std::fill_n(sums, n, 0u);
      std::fill_n(counts, n, uint16_t{0});
      for (int k : images) AddPixels(sums, counts, n, in.Image(k) + RowStart(in, y, x0));
      uint16_t* dst = out + RowStart(in, y, x0);
      for (int i = 0; i < n; ++i) dst[i] = MeanPixel(sums[i], counts[i]);
    });
  });
}

// Arguments: 0 images, 1 output, 2 W, 3 H. The interquartile spread of every image's value above
// 1 (no image mask), at least 1.
void StackSpreadZeroKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const int slots = in.count;
  StackColumns columns(slots, StackColumns::Filler::kHigh);
  const SelectionNetwork network = SelectionNetwork::Prefix(slots, 3 * slots / 4);
  ForSliceRows(task, in.height, [&](int y) {
    ForBlocks(0, in.width, [&](int x0, int n) {
      columns.Begin(n);
      for (int k = 0; k < slots; ++k) PutPixels(columns, k, n, in.Image(k) + RowStart(in, y, x0));
      columns.Select(network);
      WriteSpread(columns, n, out + RowStart(in, y, x0));
    });
  });
}

// Arguments: 0 images, 1 output, 2 W, 3 H. The interquartile spread of the 3 x 3 minimum and
// maximum of every image (no image mask) whose maximum is above 1; 1 on the outermost pixels.
void StackSpread9ZeroKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const int slots = 2 * in.count;
  StackColumns columns(slots, StackColumns::Filler::kHigh);
  const SelectionNetwork network = SelectionNetwork::Prefix(slots, 3 * slots / 4);
  uint16_t colMin[kStackChunk + 2], colMax[kStackChunk + 2], lo[kStackChunk], hi[kStackChunk];
  const size_t w = static_cast<size_t>(in.width);
  ForSliceRows(task, in.height, [&](int y) {
    uint16_t* row = out + RowStart(in, y, 0);
    if (y == 0 || y == in.height - 1 || in.width < 3) {
      std::fill_n(row, in.width, uint16_t{1});
      return;
    }
    row[0] = row[in.width - 1] = 1;
    ForBlocks(1, in.width - 1, [&](int x0, int n) {
      columns.Begin(n);
      for (int k = 0; k < in.count; ++k) {
        const uint16_t* __restrict r0 = in.Image(k) + RowStart(in, y - 1, x0 - 1);
        const uint16_t* __restrict r1 = r0 + w;
        const uint16_t* __restrict r2 = r1 + w;
        for (int i = 0; i < n + 2; ++i) {
          colMin[i] = std::min({r0[i], r1[i], r2[i]});
          colMax[i] = std::max({r0[i], r1[i], r2[i]});
        }
        for (int i = 0; i < n; ++i) {
          lo[i] = std::min({colMin[i], colMin[i + 1], colMin[i + 2]});
          hi[i] = std::max({colMax[i], colMax[i + 1], colMax[i + 2]});
        }
        PutValues(columns, 2 * k, n, lo, hi);
        PutValues(columns, 2 * k + 1, n, hi, hi);
      }
      columns.Select(network);
      WriteSpread(columns, n, row + x0);
    });
  });
}
