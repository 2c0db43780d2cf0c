// Owning wrappers of OpenCL objects: each releases its object once, when it is reset or destroyed.
#pragma once

// Ties an OpenCL object to a C++ lifetime, with the release function fixed as a template argument.
// Handles can be moved but not copied, so one reference has one owner. The version macro must be
// defined before cl.h, which reads it to choose the API it declares.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include <utility>

template <class T, cl_int (*ReleaseFn)(T)>
class ClHandle {
 public:
  ClHandle() = default;
  explicit ClHandle(T object) : object_(object) {}
  ~ClHandle() { reset(); }
  ClHandle(const ClHandle&) = delete;
  ClHandle& operator=(const ClHandle&) = delete;
  ClHandle(ClHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ClHandle& operator=(ClHandle&& other) noexcept {
    // Without this check, moving a handle onto itself would release the object it should keep.
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }

  T get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Takes over the caller's reference without retaining it.
  void reset(T object = nullptr) {
    if (object_) ReleaseFn(object_);
    object_ = object;
  }

 private:
  T object_ = nullptr;
};

using ClContext = ClHandle<cl_context, clReleaseContext>;
using ClQueue = ClHandle<cl_command_queue, clReleaseCommandQueue>;
using ClMem = ClHandle<cl_mem, clReleaseMemObject>;
using ClProgram = ClHandle<cl_program, clReleaseProgram>;
using ClKernel = ClHandle<cl_kernel, clReleaseKernel>;
