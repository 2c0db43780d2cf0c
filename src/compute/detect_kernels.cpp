// Star detection kernels on processor row slices.
#include "compute/detect_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "compute/gpu_context.h"
#include "compute/kernel_args.h"
#include "compute/kernel_table.h"
#include "compute/stack_chunk.h"
#include "compute/stack_row_ops.h"

namespace {

constexpr int kRowLag = 8;       // the slice of row r evaluates row r - 8
constexpr int kBorder = 20;      // no peak closer to an edge
constexpr int kColumnAbove = 9;  // column window y - 9 ... y + 7
constexpr int kColumnBelow = 7;
constexpr int kSquareRadius = 5;  // 11 x 11 maximum

struct Image {
  const uint16_t* p;
  int w, h;
  int at(int x, int y) const { return p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

int LevelToShort(double level) { return static_cast<int>(std::clamp(level, 0.0, 65535.0)); }

// A pixel's excess over the level in single precision, truncated to 16 bits.
int Excess(int value, float level) {
  return static_cast<int>(std::clamp(static_cast<float>(value) - level, 0.0f, 65535.0f));
}

// The test shared by all detectors for a candidate (x, y) inside the border: at least the level
// and the maximum of its column window. Returns the column maximum M (with the level), or -1.
int ColumnPeak(const Image& in, int x, int y, int level) {
  const int p = in.at(x, y);
  if (p < level) return -1;
  int m = level;
  for (int yy = y - kColumnAbove; yy <= y + kColumnBelow; ++yy) m = std::max(m, in.at(x, yy));
  if (p < m) return -1;
  return m;
}

bool IsSquareMaximum(const Image& in, int x, int y, int m) {
  for (int yy = y - kSquareRadius; yy <= y + kSquareRadius; ++yy) {
    for (int xx = x - kSquareRadius; xx <= x + kSquareRadius; ++xx) m = std::max(m, in.at(xx, yy));
  }
  return in.at(x, y) >= m;
}

// The values fall strictly from distance 1 to distance 2 in all eight directions.
bool PassesProfile(const Image& in, int x, int y) {
  static constexpr int kDirections[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
  for (const auto& d : kDirections) {
    if (in.at(x + 2 * d[0], y + 2 * d[1]) >= in.at(x + d[0], y + d[1])) return false;
  }
  return true;
}

// The 3 x 3 pixels around (x, y), each mapped through `value`.
template <class Value>
std::array<int, 9> Core3x3(const Image& in, int x, int y, Value&& value) {
  std::array<int, 9> core{};
  size_t i = 0;
  for (int yy = y - 1; yy <= y + 1; ++yy) {
    for (int xx = x - 1; xx <= x + 1; ++xx) core[i++] = value(in.at(xx, yy));
  }
  return core;
}

// The shape test of a star's core against its peak a: more than one pixel above a / 2, more
// than three above 0.375 a and more than six above a / 6. A hot pixel has one.
bool IsCompact(const std::array<int, 9>& core, int a) {
  const int threeEighths = static_cast<int>(static_cast<uint16_t>(static_cast<float>(a) * 0.375f));
  int aboveHalf = 0, aboveThreeEighths = 0, aboveSixth = 0;
  for (int q : core) {
    aboveHalf += q > a / 2;
    aboveThreeEighths += q > threeEighths;
    aboveSixth += q > a / 6;
  }
  return aboveHalf > 1 && aboveThreeEighths > 3 && aboveSixth > 6;
}

// The sum of a core, at most 65535 (a bright core must not wrap to a faint value).
uint16_t SaturatedSum(const std::array<int, 9>& core) {
  int sum = 0;
  for (int q : core) sum += q;
  return static_cast<uint16_t>(std::min(sum, 65535));
}

// The candidate rows of a slice: rows y = r - 8 for its rows r, inside the border.
template <class Visit>
void ForEachCandidateRow(const CpuSliceTask& task, int height, Visit&& visit) {
  for (int r = 0; r < height; ++r) {
    if (!task.OwnsRow(r)) continue;
    const int y = r - kRowLag;
    if (r <= 16 || y <= kBorder - 1 || y >= height - kBorder) continue;
    visit(y);
  }
}

// The maximum of k consecutive rows of n pixels per column, for a window that mostly moves down
// one row at a time: about three vector passes a row instead of k (the rows from the window's
// first to the end of its block of k are kept as suffix maxima, those after it as one running
// maximum; each block starts where the window does).
class SlidingRowMax {
 public:
  SlidingRowMax(int k, int n) : k_(k), n_(n), suffix_(static_cast<size_t>(k) * n), prefix_(n), out_(n) {}

  // The maximum of rows [s, s + k); row(r) gives row r's n pixels. The result lasts until the
  // next call.
  template <class Row>
  const uint16_t* Window(int s, Row&& row) {
    const int i = s - blockStart_;
    const bool next = started_ && s == last_ + 1;
    last_ = s;
    if (!next || i >= k_) {
      StartBlock(s, row);
      return Suffix(0);
    }
    const uint16_t* entering = row(s + k_ - 1);
    if (i == 1) {
      std::copy(entering, entering + n_, prefix_.begin());
    } else if (i > 1) {
      MaxRow(prefix_.data(), entering, n_);
    }
    MaxOfRows(out_.data(), Suffix(i), prefix_.data(), n_);
    return out_.data();
  }

 private:
  template <class Row>
  void StartBlock(int s, Row&& row) {
    started_ = true;
    blockStart_ = s;
    const uint16_t* last = row(s + k_ - 1);
    std::copy(last, last + n_, Suffix(k_ - 1));
    for (int j = k_ - 2; j >= 0; --j) MaxOfRows(Suffix(j), Suffix(j + 1), row(s + j), n_);
  }
  uint16_t* Suffix(int j) { return suffix_.data() + static_cast<size_t>(j) * static_cast<size_t>(n_); }

  int k_, n_;
  std::vector<uint16_t> suffix_, prefix_, out_;
  bool started_ = false;
  int blockStart_ = 0, last_ = 0;
};

void DetectPeaks(const CpuSliceTask& task, int mode) {
  const ComputePass& pass = *task.pass;
  const Image in{kernel_args::Buffer16(pass, 0), kernel_args::Int(pass, 3), kernel_args::Int(pass, 4)};
  uint16_t* out = kernel_args::Buffer16(pass, 1);
  const float levelF = kernel_args::Float(pass, 2);
  if (in.p == nullptr || out == nullptr) return;
  const int level = LevelToShort(levelF);
  const bool profile = (mode & ~2) == 0;
  // Per candidate row, the 11-row maxima under the 11 x 11 square and the column window's maximum,
  // each from a window sliding down the rows, and the pixels that reach the level and their column
  // maximum: the same tests as ColumnPeak and IsSquareMaximum. Each slice takes one band of
  // consecutive candidate rows, so that its windows slide.
  const int x0 = kBorder - kSquareRadius, n = in.w - 2 * x0;
  const int firstRow = kBorder, endRow = in.h - kBorder;
  if (n <= 0 || endRow <= firstRow) return;
  const int rows = endRow - firstRow;
  const int y0 = firstRow + static_cast<int>(static_cast<int64_t>(rows) * task.sliceIndex / task.sliceCount);
  const int y1 = firstRow + static_cast<int>(static_cast<int64_t>(rows) * (task.sliceIndex + 1) / task.sliceCount);
  SlidingRowMax squareWindow(2 * kSquareRadius + 1, n), columnWindow(kColumnAbove + 1 + kColumnBelow, n);
  std::vector<int> peaks(static_cast<size_t>(n));
  auto rowAt = [&](int yy) { return in.p + static_cast<size_t>(yy) * static_cast<size_t>(in.w) + x0; };
  for (int y = y0; y < y1; ++y) {
    const uint16_t* squareMax = squareWindow.Window(y - kSquareRadius, rowAt);
    const uint16_t* columnMax = columnWindow.Window(y - kColumnAbove, rowAt);
    const int found = ListRowPeaks(rowAt(y) + (kBorder - x0), columnMax + (kBorder - x0), in.w - 2 * kBorder,
                                   static_cast<uint16_t>(level), peaks.data());
    for (int k = 0; k < found; ++k) {
      const int x = kBorder + peaks[static_cast<size_t>(k)];
      const int p = in.at(x, y);
      const int m = std::max(level, static_cast<int>(columnMax[static_cast<size_t>(x - x0)]));
      if (profile && !PassesProfile(in, x, y)) continue;
      int square = m;
      for (int xx = x - kSquareRadius; xx <= x + kSquareRadius; ++xx) {
        square = std::max(square, static_cast<int>(squareMax[static_cast<size_t>(xx - x0)]));
      }
      if (p < square) continue;
      const auto d = Core3x3(in, x, y, [&](int q) { return Excess(q, levelF); });
      if (mode == 0 && !IsCompact(d, Excess(in.at(x, y), levelF))) continue;
      out[static_cast<size_t>(y) * static_cast<size_t>(in.w) + static_cast<size_t>(x)] = SaturatedSum(d);
    }
  }
}

// First and last index in [from, to] whose value reaches t; the centre of that plateau.
template <class Value>
int PlateauCentre(int from, int to, int t, Value&& value) {
  int first = -1, last = -1;
  for (int i = from; i <= to; ++i) {
    if (value(i) >= t) {
      if (first < 0) first = i;
      last = i;
    }
  }
  return (first + last) / 2;
}

const std::array<CpuKernelEntry, 4> kDetectionKernels = {{
    {k_detector_abv, DetectAboveThresholdKernel},
    {k_detector_star_extractor, DetectStarExtractorKernel},
    {k_detector_align_extractor, DetectAlignExtractorKernel},
    {k_detector_saturated, DetectSaturatedKernel},
}};

// Kernel 14's tests over candidate row y: mark(x, value) for each peak, left to right.
template <class Mark>
void DetectAboveThresholdRow(const Image& in, const uint16_t* counts, int level, int minCount, int y, Mark&& mark) {
  const size_t row = static_cast<size_t>(y) * static_cast<size_t>(in.w);
  // The stack is mostly below the level: runs of pixels that are all below it are passed over
  // (ColumnPeak rejects every one of them).
  ForPixelsInRunsReaching(in.p + row, kBorder, in.w - kBorder, level, [&](int x) {
    const int m = ColumnPeak(in, x, y, level);
    if (m < 0 || counts[row + static_cast<size_t>(x)] < minCount) return;
    if (!PassesProfile(in, x, y) || !IsSquareMaximum(in, x, y, m)) return;
    const auto core = Core3x3(in, x, y, [](int q) { return q; });
    if (!IsCompact(core, in.at(x, y))) return;
    mark(x, SaturatedSum(core));
  });
}

}  // namespace

void DetectAboveThresholdKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  const Image in{kernel_args::Buffer16(pass, 0), kernel_args::Int(pass, 3), kernel_args::Int(pass, 4)};
  const uint16_t* counts = kernel_args::Buffer16(pass, 1);
  uint16_t* out = kernel_args::Buffer16(pass, 2);
  if (in.p == nullptr || counts == nullptr || out == nullptr) return;
  const int level = kernel_args::Short(pass, 5);
  const GpuContext* context = pass.GetGpuContext();
  const int minCount = (context != nullptr ? context->GetLayerCount() : 0) / 2;
  ForEachCandidateRow(task, in.h, [&](int y) {
    uint16_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(in.w);
    DetectAboveThresholdRow(in, counts, level, minCount, y, [&](int x, uint16_t value) { row[x] = value; });
  });
}

void DetectAboveThresholdMarks(const uint16_t* stack, const uint16_t* counts, int width, int height, int threshold,
                               int minCount, std::vector<DetectorMark>& marks) {
  if (stack == nullptr || counts == nullptr) return;
  const Image in{stack, width, height};
  // One slice owns every row; its candidate rows come in increasing order.
  ForEachCandidateRow(CpuSliceTask{nullptr, 1, 0}, height, [&](int y) {
    DetectAboveThresholdRow(in, counts, threshold, minCount, y,
                            [&](int x, uint16_t value) { marks.push_back(DetectorMark{x, y, value}); });
  });
}

void DetectStarExtractorKernel(const CpuSliceTask& task) { DetectPeaks(task, kernel_args::Short(*task.pass, 5)); }

void DetectAlignExtractorKernel(const CpuSliceTask& task) { DetectPeaks(task, 2); }

void DetectSaturatedKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  const Image in{kernel_args::Buffer16(pass, 0), kernel_args::Int(pass, 2), kernel_args::Int(pass, 3)};
  uint16_t* out = kernel_args::Buffer16(pass, 1);
  if (in.p == nullptr || out == nullptr) return;
  const int background = kernel_args::Int(pass, 5);
  const int level = LevelToShort(background);
  ForEachCandidateRow(task, in.h, [&](int y) {
    for (int x = kBorder; x < in.w - kBorder; ++x) {
      const int t = ColumnPeak(in, x, y, level);
      if (t < 0) continue;
      if (PlateauCentre(y - kColumnAbove, y + kColumnBelow, t, [&](int yy) { return in.at(x, yy); }) != y) continue;
      if (PlateauCentre(x - 8, x + 8, t, [&](int xx) { return in.at(xx, y); }) != x) continue;
      if (!IsSquareMaximum(in, x, y, t)) continue;
      int64_t s = 0;
      for (int yy = y - 4; yy <= y + 4; ++yy) {
        for (int xx = x - 4; xx <= x + 4; ++xx) s += in.at(xx, yy) - background;
      }
      uint16_t value = 0;
      if (s >= 2) {
        const float v = 10000.0f * std::log10(static_cast<float>(s));
        value = v < 1.0f ? 0 : (v >= 65535.0f ? 65535 : static_cast<uint16_t>(v));
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(in.w) + static_cast<size_t>(x)] = value;
    }
  });
}

std::span<const CpuKernelEntry> DetectionCpuKernels() { return kDetectionKernels; }
