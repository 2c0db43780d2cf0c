// FloorReachRows: for each frame, one source row marked where its pixel reaches the count floor
// (MarkFloorReached), kept until another row of that frame is asked for. The motions of a fused
// tracker stack that read the same frame rows at different x shifts share the marks.
#pragma once

#include <cstdint>
#include <vector>

class FloorReachRows {
 public:
  FloorReachRows(int width, int images);

  // The marks of row `row` of image `image` (W bytes), made from that row's pixels and floor (each
  // pointing at the row's first pixel) unless held already. The pointer holds until the next call
  // for the same image.
  const uint8_t* Row(int image, int row, const uint16_t* pixels, const uint16_t* floor);

 private:
  int width_;
  std::vector<int> held_;  // per image: the row held, -1 for none
  std::vector<uint8_t> marks_;
};
