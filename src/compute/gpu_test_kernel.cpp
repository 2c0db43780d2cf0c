// Building the self-test's kernels.
#include "compute/gpu_test_kernel.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "compute/kernel_source.h"
#include "compute/opencl_build_log.h"
#include "compute/opencl_status_names.h"

namespace {

// The compiler's message for the record's device; empty when the runtime gives none.
std::string ProgramBuildLog(const TEST_KERNEL_INFO& info) {
  // The first call asks only for the message's length, so that the buffer can be sized for the
  // second call, which fetches the text.
  size_t size = 0;
  if (clGetProgramBuildInfo(info.program.get(), info.device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) != CL_SUCCESS ||
      size == 0) {
    return {};
  }
  // The extra zero byte ends the text even if the runtime writes no terminator; the string
  // returned below stops at the first zero.
  std::vector<char> text(size + 1, '\0');
  if (clGetProgramBuildInfo(info.program.get(), info.device, CL_PROGRAM_BUILD_LOG, size, text.data(), nullptr) !=
      CL_SUCCESS) {
    return {};
  }
  return std::string(text.data());
}

}  // namespace

bool CreateKernel(TEST_KERNEL_INFO& info, const GpuTestLog& log) {
  log("CreateKernel: [100]...");
  std::optional<std::string> source = ReadOpenCLKernel(info.path);
  if (!source) {
    log("ReadOpenCLKernel(...) failed [ERROR]");
    return false;
  }
  log("CreateKernel: [200]...");
  ReplaceAllInSource(*source, "REPLACE_WITH_LENGTH", std::to_string(info.images));
  // Integer division rounds down: 20 images give 10, and 21 also give 10.
  ReplaceAllInSource(*source, "REPLACE_WITH_HALF_LENGTH", std::to_string(info.images / 2));
  ReplaceAllInSource(*source, "REPLACE_WITH_LOCAL_WORK_SIZE", std::to_string(info.localWorkSize));
  // Any value other than 1 selects work-group-local memory. The marker of the chosen variant
  // becomes a space, which leaves its line active, and the other becomes "//", which comments its
  // line out.
  const bool privateMemory = info.privateMemory == 1;
  ReplaceAllInSource(*source, "COMMENT_PRIVATE", privateMemory ? " " : "//");
  ReplaceAllInSource(*source, "COMMENT_LOCAL", privateMemory ? "//" : " ");

  log("CreateKernel: [300]...");
  const char* text = source->c_str();
  const size_t length = source->size();
  cl_int status = CL_SUCCESS;
  // The program goes into the record before it is built, because ProgramBuildLog reads the
  // compiler's message from there after a failed build.
  info.program = ClProgram(clCreateProgramWithSource(info.context, 1, &text, &length, &status));
  if (status != CL_SUCCESS || !info.program) {
    log("clCreateProgramWithSource(...) failed [ERROR]");
    return false;
  }
  log("CreateKernel: [400]...");
  // Without a callback the call returns only when the build has ended, so the status is final and
  // the kernel can be created next.
  status = clBuildProgram(info.program.get(), 1, &info.device, nullptr, nullptr, nullptr);
  if (status != CL_SUCCESS) {
    char line[160];
    std::snprintf(line, sizeof line, "clBuildProgram(...) returned '%s' (status=[%i])",
                  OpenCLBuildStatusName(status).c_str(), static_cast<int>(status));
    log(line);
    // Only this status means that the compiler rejected the source; other failures are logged by
    // status alone.
    if (status == CL_BUILD_PROGRAM_FAILURE) WriteOpenCLBuildLog(ProgramBuildLog(info));
    return false;
  }
  log("CreateKernel: [500]...");
  info.kernel = ClKernel(clCreateKernel(info.program.get(), info.name.c_str(), &status));
  if (status != CL_SUCCESS || !info.kernel) {
    log("clCreateKernel(...) failed [ERROR]");
    log(OpenCLCreateKernelStatusLine(status));
    log("status=[" + std::to_string(status) + "]");
    return false;
  }
  log("CreateKernel: [600]...");
  source.reset();
  log("CreateKernel: [700]...");
  return true;
}
