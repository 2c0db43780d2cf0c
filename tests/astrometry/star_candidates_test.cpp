// The detector peaks that star candidates start from.
#include "astrometry/star_candidates.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A peak is dropped by a larger value 12 pixels away in both axes, kept beside one 13 away, kept
// with an equal neighbour, and the box is clipped at the image's corner; the list is strongest
// first and row-major among equals.
TEST(StarCandidates, DetectorPeaksAreTheLargestWithinTwelvePixels) {
  constexpr int kWidth = 80, kHeight = 60;
  std::vector<uint16_t> detections(static_cast<size_t>(kWidth) * kHeight, 0);
  const std::vector<std::tuple<int, int, uint16_t>> placed = {
      {10, 10, 500}, {22, 22, 600},  // 12 away in both axes: the smaller goes
      {50, 10, 400}, {63, 10, 900},  // 13 away: both stay
      {15, 52, 700}, {5, 50, 700},   // equal: both stay
      {79, 59, 300}, {67, 47, 301},  // at the corner
      {40, 40, 50},
  };
  for (const auto& [x, y, v] : placed) detections[static_cast<size_t>(y) * kWidth + x] = v;
  const CANDIDATE_IMAGES images{detections.data(), detections.data(), kWidth, kHeight, nullptr, 0, 0, 1};
  std::vector<std::tuple<int, int, int>> listed;
  for (const EXTRACTED_STAR& star : ListDetectorPeaks(images)) listed.emplace_back(star.peakX, star.peakY, star.flux);
  const std::vector<std::tuple<int, int, int>> expected = {{63, 10, 900}, {5, 50, 700},  {15, 52, 700}, {22, 22, 600},
                                                           {50, 10, 400}, {67, 47, 301}, {40, 40, 50}};
  EXPECT_EQ(listed, expected);
}

}  // namespace
