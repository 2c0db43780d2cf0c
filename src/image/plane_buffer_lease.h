// PlaneBufferLease: a byte buffer for one whole image plane, lent for one read and kept for the
// next one, so that reading frame after frame faults fresh pages in only once. One buffer (up to
// kKeptPlaneBytes) is kept for the process; a read that finds it lent or too small gets a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class PlaneBufferLease {
 public:
  static constexpr size_t kKeptPlaneBytes = size_t{256} << 20;

  // At least `bytes` bytes (contents undefined); Data() is null when they cannot be allocated.
  explicit PlaneBufferLease(size_t bytes);
  ~PlaneBufferLease();
  PlaneBufferLease(const PlaneBufferLease&) = delete;
  PlaneBufferLease& operator=(const PlaneBufferLease&) = delete;

  uint8_t* Data() const { return buffer_.get(); }

 private:
  std::unique_ptr<uint8_t[]> buffer_;
  size_t size_ = 0;
};
