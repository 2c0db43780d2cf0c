// NodeResultBuffer: the detections of a node's last cluster run, as the payload of the download
// reply (int32 count, then count 56-byte records). The controller's run thread fills it and the
// server thread hands it out; both under one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "tracking/track_detection.h"

class NodeResultBuffer {
 public:
  NodeResultBuffer();
  // The block := the count and copies of the detections in order; the empty form for none.
  void Fill(const std::vector<TRACK_DETECTION>* detections);
  // Hands out the block and leaves the empty form behind.
  std::vector<uint8_t> Take();

 private:
  static std::vector<uint8_t> EmptyBlock();
  std::mutex m_mutex;
  std::vector<uint8_t> m_block;
};
