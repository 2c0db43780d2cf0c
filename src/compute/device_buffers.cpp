// OpenCL and Metal copies of host arrays.
#include "compute/device_buffers.h"

#include "compute/gpu_context.h"

// A null `source` leaves out the copy flag, so the new buffer's contents are undefined until
// something is written to it. A zero size returns empty at once, because OpenCL refuses buffers
// without bytes.
ClMem CreateClBuffer(const GpuContext* context, size_t bytes, const void* source, cl_mem_flags access) {
  if (context == nullptr || context->GetClContext() == nullptr || bytes == 0) return ClMem();
  cl_int err = CL_SUCCESS;
  // With the copy flag the runtime copies `source` during the call, so the caller may free or
  // change it afterwards. OpenCL rejects this flag with a null pointer, hence the condition.
  const cl_mem_flags flags = access | (source ? CL_MEM_COPY_HOST_PTR : 0);
  cl_mem buffer = clCreateBuffer(context->GetClContext(), flags, bytes, const_cast<void*>(source), &err);
  if (err != CL_SUCCESS) {
    if (buffer) clReleaseMemObject(buffer);
    return ClMem();
  }
  return ClMem(buffer);
}

bool WriteClBuffer(const GpuContext* context, cl_mem buffer, const void* source, size_t bytes) {
  if (context == nullptr || context->GetClQueue() == nullptr || buffer == nullptr || source == nullptr) return false;
  return clEnqueueWriteBuffer(context->GetClQueue(), buffer, CL_TRUE, 0, bytes, source, 0, nullptr, nullptr) ==
         CL_SUCCESS;
}

std::shared_ptr<buffer_metal> CreateMetalBuffer(const GpuContext* context, size_t bytes, const void* source) {
  if (context == nullptr || context->GetMetalHolder() == nullptr) return nullptr;
  std::shared_ptr<buffer_metal> buffer = context->GetMetalHolder()->createBuffer(bytes);
  if (buffer && source) global_img_metal::writeFromHost(*buffer, source, bytes);
  return buffer;
}

bool PendingClWrites::Write(const GpuContext* context, cl_mem buffer, const void* source, size_t bytes) {
  if (context == nullptr || context->GetClQueue() == nullptr || buffer == nullptr || source == nullptr) return false;
  cl_event event = nullptr;
  if (clEnqueueWriteBuffer(context->GetClQueue(), buffer, CL_FALSE, 0, bytes, source, 0, nullptr, &event) !=
      CL_SUCCESS) {
    return false;
  }
  // Each accepted write leaves one event that this object owns until Wait releases it. A refused
  // write leaves none, and the earlier ones stay pending.
  events_.push_back(event);
  return true;
}

void PendingClWrites::Wait() {
  if (events_.empty()) return;
  clWaitForEvents(static_cast<cl_uint>(events_.size()), events_.data());
  for (cl_event event : events_) clReleaseEvent(event);
  // Emptying the list keeps a later Wait, such as the destructor's, from releasing the same events
  // twice.
  events_.clear();
}
