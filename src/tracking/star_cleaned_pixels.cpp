// Star-cleaned frames and the sky level that lifts them.
#include "tracking/star_cleaned_pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// Subtracts a median stack from a frame pixel by pixel and adds back one sky level, which is
// estimated beforehand from a sparse sample of that same stack.
constexpr size_t kPedestalStride = 7;
constexpr uint16_t kFirstFilledValue = 2;  // 0 and 1 mark empty areas

}  // namespace

double StarCleanedPedestal(const uint16_t* median, size_t count) {
  if (median == nullptr) return 0;
  std::vector<uint16_t> samples;
  samples.reserve(count / kPedestalStride + 1);
  for (size_t i = 0; i < count; i += kPedestalStride) {
    if (median[i] >= kFirstFilledValue) samples.push_back(median[i]);
  }
  if (samples.empty()) return 0;
  // With an even count this is the upper of the two middle samples: 10, 20, 30, 40 gives 30.
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

std::vector<uint16_t> StarCleanedFrame(const uint16_t* frame, const uint16_t* median, size_t count,
                                       double pedestal) {
  std::vector<uint16_t> out(frame, frame + count);
  if (median == nullptr) return out;
  const float lift = static_cast<float>(pedestal);
  for (size_t i = 0; i < count; ++i) {
    // The frame's own value decides, not the median's, so an empty pixel keeps the 0 or 1 already
    // copied.
    if (frame[i] < kFirstFilledValue) continue;
    out[i] = static_cast<uint16_t>(std::lround(StarCleanedValue(frame[i], median[i], lift)));
  }
  return out;
}
