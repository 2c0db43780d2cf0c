// What the data-driven scaling of a FITS plane looks at: the range of its numbers and a sparse
// sample of its values, gathered from the plane's bytes in order, whole or a run at a time, and
// from consecutive parts of the plane gathered apart (on several threads) and joined in order.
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
  // The part of a plane of `count` samples of BITPIX `bitpix` that starts at sample `first`.
  FitsPlaneSampler(int bitpix, size_t count, size_t first = 0);
  // Takes the next `n` samples of the part, which start at `bytes`; runs come in plane order.
  void Add(const uint8_t* bytes, size_t n);
  // Joins the part that follows this one (its sampler started where this one ends).
  void Append(FitsPlaneSampler&& later);
  // The sample so far, handed over; the sampler is spent after.
  FitsPlaneSample Take();

 private:
  int bitpix_;
  size_t count_;
  size_t stride_;
  size_t next_;          // plane index of the next sample taken
  size_t nextKept_;      // plane index of the next kept sample
  ValueList kept_;
  bool hasNumber_ = false;
  double firstNumber_ = 0;  // the first sample that is not NaN
  // Over the finite samples only; +inf and -inf while there is none.
  double finiteMinimum_;
  double finiteMaximum_;
};
