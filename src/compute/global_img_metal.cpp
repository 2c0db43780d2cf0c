// Buffers of the Metal holder.
#include "compute/global_img_metal.h"

#include <algorithm>
#include <cstring>
#include <exception>

// releaseAll runs before the reset because other shared owners can keep the holder object alive
// afterwards.
void global_img_metal::releaseGlobalBuffer() {
  if (global_) global_->releaseAll();
  global_.reset();
}

std::shared_ptr<buffer_metal> global_img_metal::createBuffer(size_t length) const {
  if (!device_) return nullptr;
  try {
    auto buffer = std::make_shared<MetalBuffer>();
    // The new bytes are zero, as a vector's resize fills them.
    buffer->contents.resize(length);
    auto holder = std::make_shared<buffer_metal>();
    holder->setBuffer(std::move(buffer));
    return holder;
  } catch (const std::exception&) {  // memory or size beyond what a vector holds
    return nullptr;
  }
}

void global_img_metal::writeFromHost(buffer_metal& buffer, const void* source, size_t size) {
  const auto& target = buffer.getBuffer();
  if (!target || !source) return;
  // The smaller size wins: 100 source bytes for a 64-byte buffer copy 64.
  std::memcpy(target->contents.data(), source, std::min(size, target->contents.size()));
}
