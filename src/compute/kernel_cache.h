// KernelCache: the compiled graphics kernels of one compute pass, by kernel type, each built on
// its first launch and kept until the pass is destroyed. A failed build leaves nothing behind, so
// the next launch of that type tries again.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "compute/cl_handle.h"

class GpuContext;

// One compiled kernel; the OpenCL program and its kernel (released with the record).
struct CompiledKernel {
  ClProgram program;
  ClKernel kernel;
};

// Reads the source at path, fills its placeholders for the context and compiles it on the
// context's OpenCL devices, taking the entry function `name`. False with the reason in errorText
// (when given) otherwise.
bool BuildOpenCLKernel(const GpuContext& context, CompiledKernel& out, const std::string& path,
                       const std::string& name, std::string* errorText);

class KernelCache {
 public:
  // The compiled kernel of type, built now when absent; null with the reason in errorText (when
  // given) when it cannot be built.
  CompiledKernel* FindOrCreate(const GpuContext& context, int type, std::string* errorText);
  size_t Size() const { return m_kernels.size(); }

 private:
  std::map<int, std::unique_ptr<CompiledKernel>> m_kernels;
};
