// Device copies of host arrays on a compute context: OpenCL buffers on the context's OpenCL
// context and queue, Metal buffers through its Metal holder. Without the device, nothing is made.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "compute/cl_handle.h"
#include "compute/buffer_metal.h"

class GpuContext;

// A new OpenCL buffer of `bytes` with the given access flags, initialised from `source` when it is
// given; empty without an OpenCL context or when the runtime refuses it.
ClMem CreateClBuffer(const GpuContext* context, size_t bytes, const void* source, cl_mem_flags access);
// Copies `bytes` from `source` into the buffer on the context's queue and returns when the copy is
// done; false without a queue or when the runtime refuses it.
bool WriteClBuffer(const GpuContext* context, cl_mem buffer, const void* source, size_t bytes);

// A new Metal buffer of `bytes`, filled from `source` when given (zero otherwise); empty without a
// Metal device.
std::shared_ptr<buffer_metal> CreateMetalBuffer(const GpuContext* context, size_t bytes, const void* source);

// Non-blocking writes whose host memory must stay untouched until they finish. Wait() before the
// host memory is changed or freed.
class PendingClWrites {
 public:
  PendingClWrites() = default;
  ~PendingClWrites() { Wait(); }
  PendingClWrites(const PendingClWrites&) = delete;
  PendingClWrites& operator=(const PendingClWrites&) = delete;

  // Queues a copy of `bytes` from `source` into the buffer; false when the runtime refuses it.
  bool Write(const GpuContext* context, cl_mem buffer, const void* source, size_t bytes);
  void Wait();

 private:
  std::vector<cl_event> events_;
};
