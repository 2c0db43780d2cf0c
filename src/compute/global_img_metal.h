// The Metal objects of one compute context: the device and the global image buffer on Metal.
// The platform's Metal stand-in lists no devices and makes no command queues, so the device stays
// empty and buffers are created only where a device was set.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "compute/buffer_metal.h"
#include "platform/metal.h"

class global_img_metal {
 public:
  void setDevice(const platform::MetalDeviceInfo& device) { device_ = device; }
  const std::optional<platform::MetalDeviceInfo>& getDevice() const { return device_; }
  void releaseDevice() { device_.reset(); }

  void setGlobalBuffer(std::shared_ptr<buffer_metal> buffer) { global_ = std::move(buffer); }
  const std::shared_ptr<buffer_metal>& getGlobalBuffer() const { return global_; }
  void releaseGlobalBuffer();

  // A new buffer of `length` bytes in shared storage; null without a device or when the memory
  // cannot be had.
  std::shared_ptr<buffer_metal> createBuffer(size_t length) const;
  // Copies `size` bytes from host memory into the start of the buffer's contents.
  static void writeFromHost(buffer_metal& buffer, const void* source, size_t size);

 private:
  std::optional<platform::MetalDeviceInfo> device_;
  std::shared_ptr<buffer_metal> global_;
};
