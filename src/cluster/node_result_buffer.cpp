// The node's result buffer.
#include "cluster/node_result_buffer.h"

#include <cstring>
#include <utility>

#include "core/little_endian.h"

// Keeps a ready-made payload that Fill replaces and Take removes, so a taker gets either one whole
// run's block or the empty one.
NodeResultBuffer::NodeResultBuffer() : m_block(EmptyBlock()) {}

std::vector<uint8_t> NodeResultBuffer::EmptyBlock() { return std::vector<uint8_t>(sizeof(int32_t), 0); }

void NodeResultBuffer::Fill(const std::vector<TRACK_DETECTION>* detections) {
  std::vector<uint8_t> block = EmptyBlock();
  if (detections && !detections->empty()) {
    // The count goes in first; resize keeps these four bytes. Two detections make 4 + 2 * 56 = 116
    // bytes.
    WriteLE<int32_t>(block.data(), static_cast<int32_t>(detections->size()));
    block.resize(sizeof(int32_t) + detections->size() * sizeof(TRACK_DETECTION));
    std::memcpy(block.data() + sizeof(int32_t), detections->data(), detections->size() * sizeof(TRACK_DETECTION));
  }
  // Locked only for the swap, so copying many detections doesn't hold up Take.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_block = std::move(block);
}

std::vector<uint8_t> NodeResultBuffer::Take() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<uint8_t> block = std::move(m_block);
  // A moved-from vector has no promised content, so the empty form is put back for the next Take.
  m_block = EmptyBlock();
  return block;
}
