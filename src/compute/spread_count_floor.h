// SpreadCountFloor: the spread count's test "threshold > (pixel - median) / spread x 100" turned
// into a least counting pixel value per pixel, so the count of every frame along every motion
// compares whole numbers instead of dividing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SpreadCountFloor {
 public:
  // The least difference pixel - median that counts, for each spread value 0..65535, at the
  // threshold; 65536 where none does. Kept while the threshold stays the same.
  const std::vector<int32_t>& Steps(uint16_t threshold);

  // Fills floor[i] for n pixels from the steps of a threshold: 0 where the median is 0 or no pixel
  // value counts, else the least value that counts (median + step of the spread), at least 1.
  static void Fill(const std::vector<int32_t>& steps, const uint16_t* median, const uint16_t* spread, size_t n,
                   uint16_t* floor);

 private:
  std::vector<int32_t> steps_;
  int32_t stepsThreshold_ = -1;
};
