// Gating of the motion stacks by the mask layer.
#include "compute/stack_gate.h"

#include <algorithm>
#include <utility>

#include "platform/vector_clones.h"

namespace {

// The pixel itself, distance 0, already belongs to the neighbourhood, so OpenRays starts at k = 1
// and reaches 9 pixels out.
constexpr int kRayLength = 10;  // distances 0 .. 9
// Pairs of column step and row step, four straight and four diagonal.
constexpr int kRays[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

}  // namespace

// The division rounds down: 5 images give a threshold of 2, one image gives 0, which a mask value
// of 0 already reaches.
StackGate::StackGate(const uint16_t* maskLayer, int32_t flag, int width, int count, int firstRow)
    : mask_(maskLayer),
      flag_(flag),
      width_(width),
      count_(count),
      firstRow_(firstRow),
      threshold_(static_cast<uint16_t>(count / 2)) {}

// The first row stands in for the mask pointer, so that the null test in Row serves both layouts.
// It is read before the vector is moved into rows_, which MaskAt then prefers.
StackGate::StackGate(std::vector<const uint16_t*> rows, int32_t flag, int width, int count, int firstRow)
    : StackGate(rows.empty() ? nullptr : rows.front(), flag, width, count, firstRow) {
  rows_ = std::move(rows);
}

bool StackGate::Row(int y, int x0, int n, uint8_t* open) {
  if (count_ <= 0) {
    std::fill_n(open, n, uint8_t{0});
    return false;
  }
  if (flag_ == 0) {
    std::fill_n(open, n, uint8_t{1});
    return n > 0;
  }
  if (mask_ == nullptr) {
    // A layer of zeros opens every pixel only when the threshold is 0 (one image).
    std::fill_n(open, n, static_cast<uint8_t>(threshold_ == 0));
    return threshold_ == 0 && n > 0;
  }
  // The order matters: this call assigns each entry of open, while OpenRays only ORs into it.
  OpenNeighbourhood(y, x0, n, open);
  if (flag_ == 2) OpenRays(y, x0, n, open);
  return std::any_of(open, open + n, [](uint8_t v) { return v != 0; });
}

// A 5 x 5 maximum in two passes: the five rows are reduced to one maximum per column, then five
// adjacent columns to one value. Entry i of the buffer stands for column x0 - 2 + i.
NORVEX_VECTOR_CLONES void StackGate::OpenNeighbourhood(int y, int x0, int n, uint8_t* open) {
  // Every entry is written below, so the buffer is only sized, not cleared.
  columnMax_.resize(static_cast<size_t>(n + 4));
  uint16_t* __restrict cmax = columnMax_.data();
  const uint16_t* __restrict r0 = MaskAt(y - 2, x0 - 2);
  const uint16_t* __restrict r1 = MaskAt(y - 1, x0 - 2);
  const uint16_t* __restrict r2 = MaskAt(y, x0 - 2);
  const uint16_t* __restrict r3 = MaskAt(y + 1, x0 - 2);
  const uint16_t* __restrict r4 = MaskAt(y + 2, x0 - 2);
  for (int i = 0; i < n + 4; ++i) {
    cmax[i] = std::max(std::max(std::max(r0[i], r1[i]), std::max(r2[i], r3[i])), r4[i]);
  }
  const uint16_t t = threshold_;
  for (int i = 0; i < n; ++i) {
    // Entries i to i + 4 are columns x0 + i - 2 to x0 + i + 2, centred on the pixel.
    const uint16_t m = std::max({cmax[i], cmax[i + 1], cmax[i + 2], cmax[i + 3], cmax[i + 4]});
    open[i] = m >= t;
  }
}

NORVEX_VECTOR_CLONES void StackGate::OpenRays(int y, int x0, int n, uint8_t* open) const {
  const uint16_t t = threshold_;
  for (const auto& ray : kRays) {
    for (int k = 1; k < kRayLength; ++k) {
      // One ray step shifts the whole block: for ray {1, -1} and k = 3, pixel i tests row y - 3,
      // column x0 + i + 3.
      const uint16_t* __restrict row = MaskAt(y + ray[1] * k, x0 + ray[0] * k);
      for (int i = 0; i < n; ++i) open[i] |= static_cast<uint8_t>(row[i] >= t);
    }
  }
}
