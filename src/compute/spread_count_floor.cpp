// Least counting pixel values of the spread count.
#include "compute/spread_count_floor.h"

#include <algorithm>
#include <cmath>

#include "compute/stack_row_ops.h"
#include "platform/vector_clones.h"

namespace {

constexpr int32_t kNever = 65536;  // above every difference of two pixel values

// Whether a difference counts at the spread, exactly as CountFrameSpread decides it.
bool Counts(float threshold, int32_t difference, uint16_t spread) {
  return !(threshold > SpreadUnits(difference, spread));
}

}  // namespace

const std::vector<int32_t>& SpreadCountFloor::Steps(uint16_t threshold) {
  if (stepsThreshold_ == threshold) return steps_;
  const float t = threshold;
  steps_.assign(65536, kNever);
  for (int32_t s = 0; s < 65536; ++s) {
    const auto spread = static_cast<uint16_t>(s);
    // The test grows with the difference (each rounding keeps order) and no negative difference
    // counts, so the least counting difference lies next to threshold x spread / 100.
    int32_t d = std::clamp(static_cast<int32_t>(std::ceil(static_cast<double>(threshold) * s / 100.0)), 0, kNever);
    while (d > 0 && Counts(t, d - 1, spread)) --d;
    while (d < kNever && !Counts(t, d, spread)) ++d;
    steps_[static_cast<size_t>(s)] = d;
  }
  stepsThreshold_ = threshold;
  return steps_;
}

// Branch-free, so that the compiler vectorises it (with gathers from the steps).
NORVEX_VECTOR_CLONES void SpreadCountFloor::Fill(const std::vector<int32_t>& steps, const uint16_t* median,
                                                 const uint16_t* spread, size_t n, uint16_t* floor) {
  const int32_t* __restrict step = steps.data();
  const uint16_t* __restrict m = median;
  const uint16_t* __restrict s = spread;
  uint16_t* __restrict f = floor;
  for (size_t i = 0; i < n; ++i) {
    const int32_t least = m[i] + step[s[i]];
    const int32_t keep = -static_cast<int32_t>((m[i] != 0) & (least <= 65535));
    f[i] = static_cast<uint16_t>(least & keep);
  }
}
