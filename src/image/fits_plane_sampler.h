// What the data-driven scaling of a FITS plane looks at: the range of its numbers and a sparse
// sample of its values, gathered from the plane's bytes in order, whole or a run at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "image/value_list_stats.h"

struct FitsPlaneSample {
  ValueList kept;      // every (stride + 1)-th raw sample from index stride, NaN and infinities included
  bool hasRange = false;
  double minimum = 0;  // over every sample that is a number, the infinities skipped
  double maximum = 0;
};

class FitsPlaneSampler {
 public:
  // A plane of `count` samples of BITPIX `bitpix`.
  FitsPlaneSampler(int bitpix, size_t count);
  // Takes the next `n` samples of the plane, which start at `bytes`; runs come in plane order.
  void Add(const uint8_t* bytes, size_t n);
  // The sample so far, handed over; the sampler is spent after.
  FitsPlaneSample Take() { return std::move(sample_); }

 private:
  int bitpix_;
  size_t count_;
  size_t stride_;
  size_t taken_ = 0;    // samples taken so far
  size_t nextKept_;     // plane index of the next kept sample
  FitsPlaneSample sample_;
};
