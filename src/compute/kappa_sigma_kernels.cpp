// Kappa-sigma stacks: an iterated mean that drops (43, 44) or replaces by the median (45, 46) the
// values more than kappa sigma from the previous mean, as they lie or along a motion.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/motion_frames.h"
#include "compute/stack_inputs.h"
#include "compute/stack_rows.h"
#include "compute/stacking_kernels.h"

namespace {

// Sums of one pass. Integer values add exactly; the float samples of a motion add as the kernels
// always have: in single precision, truncated back to the integer sum after every value.
struct PassSums {
  uint64_t sum = 0;
  uint64_t squares = 0;
  uint32_t count = 0;
};

void AddValue(PassSums& s, uint16_t v) {
  s.sum += v;
  ++s.count;
}
void AddValue(PassSums& s, float v) {
  s.sum = static_cast<uint64_t>(static_cast<float>(s.sum) + v);
  ++s.count;
}
void AddSquare(PassSums& s, uint64_t mean, uint16_t v) {
  const int64_t d = static_cast<int64_t>(mean) - static_cast<int64_t>(v);
  s.squares += static_cast<uint64_t>(d * d);
}
void AddSquare(PassSums& s, uint64_t mean, float v) {
  const float d = static_cast<float>(mean) - v;
  s.squares = static_cast<uint64_t>(static_cast<float>(s.squares) + d * d);
}

// The iteration shared by the four kernels. forEach(lo, hi, visit) calls visit(value) for the
// values of a pass with bounds [lo, hi]: in range only, or with the others replaced by the median.
template <typename ForEach>
uint16_t KappaSigma(int iterations, float kappa, ForEach&& forEach) {
  float lo = 0.0f, hi = 65535.0f;
  uint64_t prev = 0;
  uint64_t result = 0;
  for (int pass = 1; pass <= iterations; ++pass) {
    PassSums s;
    forEach(lo, hi, [&s](auto v) { AddValue(s, v); });
    if (s.count == 0) {
      result = prev;
      break;
    }
    const uint64_t mean = s.sum / s.count;
    result = mean;
    if ((mean > prev ? mean - prev : prev - mean) <= 1) break;
    forEach(lo, hi, [&s, mean](auto v) { AddSquare(s, mean, v); });
    const float sigma = static_cast<float>(std::sqrt(static_cast<double>(s.squares / s.count)));
    lo = static_cast<float>(mean) - kappa * sigma;
    hi = static_cast<float>(mean) + kappa * sigma;
    prev = mean;
  }
  return static_cast<uint16_t>(std::min<uint64_t>(result, 65535));
}

// Visits the values inside [lo, hi] (compared as floats).
template <typename T>
auto InRange(const std::vector<T>& values) {
  return [&values](float lo, float hi, auto&& visit) {
    for (const T v : values) {
      const auto f = static_cast<float>(v);
      if (lo <= f && f <= hi) visit(v);
    }
  };
}

// Visits every value, those outside [lo, hi] replaced by the median.
template <typename T>
auto ReplacedByMedian(const std::vector<T>& values, T median) {
  return [&values, median](float lo, float hi, auto&& visit) {
    for (const T v : values) {
      const auto f = static_cast<float>(v);
      visit(lo <= f && f <= hi ? v : median);
    }
  };
}

// The median of a list (sorted position floor(n / 2)); reorders `scratch`.
uint16_t MedianOf(std::vector<uint16_t>& scratch) {
  const auto mid = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
  std::nth_element(scratch.begin(), mid, scratch.end());
  return *mid;
}

// The kappa-sigma stacks of the images as they lie. Arguments: 0 images, 1 output, 2 image mask,
// 3 W, 4 H, 5 iterations, 6 kappa.
template <bool kReplaceByMedian>
void RunKappaSigmaZero(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const std::vector<int> images = IncludedImages(ImageMaskArg(pass, 2), in.count);
  const int iterations = IntArg(pass, 5);
  const float kappa = FloatArg(pass, 6);
  std::vector<uint16_t> values, scratch;
  values.reserve(images.size());
  scratch.reserve(images.size());
  ForSliceRows(task, in.height, [&](int y) {
    for (int x = 0; x < in.width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(in.width) + static_cast<size_t>(x);
      values.clear();
      for (int k : images) values.push_back(in.Image(k)[at]);
      if constexpr (kReplaceByMedian) {
        if (values.size() <= 1) {
          out[at] = values.empty() ? uint16_t{0} : values[0];
          continue;
        }
        scratch.assign(values.begin(), values.end());
        out[at] = KappaSigma(iterations, kappa, ReplacedByMedian(values, MedianOf(scratch)));
      } else {
        out[at] = KappaSigma(iterations, kappa, InRange(values));
      }
    }
  });
}

// The kappa-sigma stacks along a motion. Arguments: 0 images, 1 output, 2 mask layer, 3 image
// mask, 4..11 offsets, 12 W, 13 H, 14 mask flag, 15 iterations, 16 kappa. The values are the
// untruncated bilinear samples max(v, 0) of every included frame whose sample lies inside.
template <bool kReplaceByMedian>
void RunKappaSigmaMotion(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  StackInputs in;
  if (!in.Read(pass, 0)) return;
  uint16_t* out = LayerArg(pass, 1, in);
  if (out == nullptr) return;
  const MotionFrames frames(MotionArgs(pass, 4), ImageMaskArg(pass, 3), in.count, in.width, in.height, true);
  // The regular stack is not gated.
  StackGate gate(LayerArg(pass, 2, in), kReplaceByMedian ? IntArg(pass, 14) : 0, in.width, in.count);
  const int iterations = IntArg(pass, 15);
  const float kappa = FloatArg(pass, 16);
  const size_t w = static_cast<size_t>(in.width);
  std::vector<const uint16_t*> sampleRows(frames.List().size());
  std::vector<float> values;
  std::vector<uint16_t> truncated;
  values.reserve(frames.List().size());
  truncated.reserve(frames.List().size());
  ForMotionBlocks(task, in.width, in.height, out, gate, [&](int y, int x0, int n, const uint8_t* open, uint16_t* dst) {
    for (size_t i = 0; i < frames.List().size(); ++i) {
      const MotionFrame& f = frames.List()[i];
      const int ys = frames.SourceRow(f, y, kSampleMargin);
      sampleRows[i] = ys < 0 ? nullptr : in.Image(f.image) + static_cast<size_t>(ys) * w;
    }
    for (int i = 0; i < n; ++i) {
      if (open[i] == 0) {
        dst[i] = 0;
        continue;
      }
      values.clear();
      for (size_t k = 0; k < frames.List().size(); ++k) {
        const MotionFrame& f = frames.List()[k];
        const int xs = x0 + i + f.xLow;
        if (sampleRows[k] == nullptr || xs < kSampleMargin || xs > in.width - 1 - kSampleMargin) continue;
        const uint16_t* r0 = sampleRows[k] + xs;
        const uint16_t* r1 = r0 + w;
        const float v = f.w00 * r0[0] + f.w10 * r0[1] + f.w01 * r1[0] + f.w11 * r1[1];
        values.push_back(std::max(v, 0.0f));
      }
      if constexpr (kReplaceByMedian) {
        truncated.clear();
        for (float v : values) truncated.push_back(ToPixel(v));
        if (truncated.size() <= 1) {
          dst[i] = truncated.empty() ? uint16_t{0} : truncated[0];
          continue;
        }
        const float median = MedianOf(truncated);
        dst[i] = KappaSigma(iterations, kappa, ReplacedByMedian(values, median));
      } else {
        dst[i] = KappaSigma(iterations, kappa, InRange(values));
      }
    }
  });
}

}  // namespace

void StackKappaSigmaZeroKernel(const CpuSliceTask& task) { RunKappaSigmaZero<false>(task); }
void StackKappaSigmaMedianZeroKernel(const CpuSliceTask& task) { RunKappaSigmaZero<true>(task); }
void StackKappaSigmaMotionKernel(const CpuSliceTask& task) { RunKappaSigmaMotion<false>(task); }
void StackKappaSigmaMedianMotionKernel(const CpuSliceTask& task) { RunKappaSigmaMotion<true>(task); }
