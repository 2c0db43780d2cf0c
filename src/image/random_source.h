// The source of random integers of the sampling helpers, replaceable so that a caller (or a test)
// decides the sequence.
#pragma once

#include <functional>

// Returns non-negative, uniformly distributed integers, as the C library's rand() does.
using RandomSource = std::function<int()>;

// The process-wide C library generator. The helpers advance it and never seed it.
const RandomSource& ProcessRandom();

// rand() mod n for n >= 1, read as an unsigned draw so a source of any sign stays in 0..n-1.
inline int DrawBelow(const RandomSource& random, int n) {
  return static_cast<int>(static_cast<unsigned>(random()) % static_cast<unsigned>(n));
}
