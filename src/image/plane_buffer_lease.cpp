// The one kept plane buffer, lent under a lock.
#include "image/plane_buffer_lease.h"

#include <mutex>
#include <new>
#include <utility>

#include "platform/huge_pages.h"

namespace {

struct KeptPlaneBuffer {
  std::mutex mutex;
  std::unique_ptr<uint8_t[]> buffer;
  size_t size = 0;
};

KeptPlaneBuffer& Kept() {
  static KeptPlaneBuffer kept;
  return kept;
}

}  // namespace

PlaneBufferLease::PlaneBufferLease(size_t bytes) {
  {
    KeptPlaneBuffer& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.buffer && kept.size >= bytes) {
      buffer_ = std::move(kept.buffer);
      size_ = std::exchange(kept.size, 0);
      return;
    }
  }
  // Not zeroed: the reader writes every byte it hands over.
  buffer_.reset(new (std::nothrow) uint8_t[bytes == 0 ? 1 : bytes]);
  if (!buffer_) return;
  size_ = bytes;
  platform::AdviseHugePages(buffer_.get(), size_);
}

PlaneBufferLease::~PlaneBufferLease() {
  if (!buffer_ || size_ > kKeptPlaneBytes) return;
  KeptPlaneBuffer& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  // The larger buffer stays, so the next plane of this size finds it.
  if (kept.size < size_) {
    kept.buffer = std::move(buffer_);
    kept.size = size_;
  }
}
