// The process-wide random source.
#include "image/random_source.h"

#include <cstdlib>

const RandomSource& ProcessRandom() {
  static const RandomSource source = [] { return std::rand(); };
  return source;
}
