// Lets PoCL stop its device threads, and unloads every platform's compiler before the process ends.
#include "platform/opencl_runtime.h"

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

std::atomic<bool> g_runtimeInUse{false};

}  // namespace

void AllowOpenCLRuntimeRelease() { setenv("POCL_ENABLE_UNINIT", "1", 0); }

void NoteOpenCLRuntimeInUse() { g_runtimeInUse.store(true, std::memory_order_relaxed); }

void ReleaseOpenCLRuntime() {
  if (!g_runtimeInUse.exchange(false)) return;
  cl_uint count = 0;
  if (clGetPlatformIDs(0, nullptr, &count) != CL_SUCCESS || count == 0) return;
  std::vector<cl_platform_id> platforms(count);
  if (clGetPlatformIDs(count, platforms.data(), nullptr) != CL_SUCCESS) return;
  for (cl_platform_id platform : platforms) clUnloadPlatformCompiler(platform);
}

}  // namespace platform
