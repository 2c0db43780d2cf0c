// Compiling the OpenCL kernels of a compute pass.
#include "compute/kernel_cache.h"

#include "compute/gpu_context.h"
#include "compute/kernel_source.h"

namespace {

// Callers may pass null when they do not want the reason.
void SetKernelBuildError(std::string* errorText, const char* text) {
  if (errorText != nullptr) *errorText = text;
}

}  // namespace

bool BuildOpenCLKernel(const GpuContext& context, CompiledKernel& out, const std::string& path,
                       const std::string& name, std::string* errorText) {
  std::optional<std::string> source = ReadOpenCLKernel(path);
  if (!source) {
    SetKernelBuildError(errorText, "Failed to load kernel from disk");
    return false;
  }
  // The layer count and local work size become literal text in the source, so the compiled kernel
  // is tied to the values the context has now.
  SubstituteOpenCLPlaceholders(*source, context.GetLayerCount(), context.GetLocalWorkSize());
  const char* text = source->c_str();
  const size_t length = source->size();
  cl_int status = CL_SUCCESS;
  // The program and kernel stay in local handles until everything has succeeded, so an early
  // return releases them and leaves out unchanged.
  ClProgram program(clCreateProgramWithSource(context.GetClContext(), 1, &text, &length, &status));
  if (status != CL_SUCCESS || !program) {
    SetKernelBuildError(errorText, "clCreateProgramWithSource(...) failed");
    return false;
  }
  cl_device_id device = context.GetClDevice();
  if (clBuildProgram(program.get(), 1, &device, nullptr, nullptr, nullptr) != CL_SUCCESS) {
    SetKernelBuildError(errorText, "clBuildProgram(...) failed");
    return false;
  }
  ClKernel kernel(clCreateKernel(program.get(), name.c_str(), &status));
  if (status != CL_SUCCESS || !kernel) {
    SetKernelBuildError(errorText, "clCreateKernel(...) failed");
    return false;
  }
  out.program = std::move(program);
  out.kernel = std::move(kernel);
  return true;
}

CompiledKernel* KernelCache::FindOrCreate(const GpuContext& context, int type, std::string* errorText) {
  // The key is the type alone: a kernel found here keeps the sizes it was built with, and the
  // context is not looked at again.
  auto found = m_kernels.find(type);
  if (found != m_kernels.end()) return found->second.get();
  std::string path;
  std::string name;
  if (!GetKernelFilePath(type, path, name, false)) {
    SetKernelBuildError(errorText, "Unrecognized kernel type");
    return nullptr;
  }
  if (context.GetClContext() == nullptr) {
    SetKernelBuildError(errorText, "No OpenCL device");
    return nullptr;
  }
  auto compiled = std::make_unique<CompiledKernel>();
  // The entry is added only after a successful build, so the map never holds a half-built kernel.
  if (!BuildOpenCLKernel(context, *compiled, path, name, errorText)) return nullptr;
  // The pointer is taken before the move empties compiled. The map keeps ownership, and later
  // insertions do not move the record, so callers may hold the pointer while the cache lives.
  CompiledKernel* result = compiled.get();
  m_kernels.emplace(type, std::move(compiled));
  return result;
}
