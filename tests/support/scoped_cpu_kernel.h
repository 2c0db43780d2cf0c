// Puts a processor kernel under a kernel id for the life of the object, then restores the
// previous entry.
#pragma once

#include <cstdint>

#include "compute/cpu_kernel_table.h"

namespace testsupport {

class ScopedCpuKernel {
 public:
  ScopedCpuKernel(int32_t id, CpuKernel kernel) : id_(id), previous_(RegisterCpuKernel(id, kernel)) {}
  ~ScopedCpuKernel() { RegisterCpuKernel(id_, previous_); }
  ScopedCpuKernel(const ScopedCpuKernel&) = delete;
  ScopedCpuKernel& operator=(const ScopedCpuKernel&) = delete;

 private:
  int32_t id_;
  CpuKernel previous_;
};

}  // namespace testsupport
