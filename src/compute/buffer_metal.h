// Holder of one Metal buffer in shared storage. The platform's Metal stand-in has no devices, so a
// buffer here is plain memory that the processor and a device would both see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The stand-in for one Metal buffer: its contents and its purgeable state.
struct MetalBuffer {
  std::vector<uint8_t> contents;
  bool purgeableEmpty = false;
};

class buffer_metal {
 public:
  void setBuffer(std::shared_ptr<MetalBuffer> buffer) { buffer_ = std::move(buffer); }
  const std::shared_ptr<MetalBuffer>& getBuffer() const { return buffer_; }
  // Marks the buffer's memory as no longer needed, then drops it.
  void releaseAll() {
    if (buffer_) buffer_->purgeableEmpty = true;
    buffer_.reset();
  }

 private:
  std::shared_ptr<MetalBuffer> buffer_;
};
