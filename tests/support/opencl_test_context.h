// Opens a compute context on the OpenCL device for a test (PoCL's processor device on machines
// without a graphics card). Fails the test when there is no device or the context cannot be made;
// callers return on ::testing::Test::HasFatalFailure().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "compute/gpu_context.h"
#include "compute/opencl_devices.h"
#include "platform/main_thread.h"
#include "support/scoped_compute_host.h"

namespace testsupport {

inline void OpenOpenCLTestContext(GpuContext& context, int layers, int width, int height) {
  platform::MarkMainThread();
  platform::DefaultPlainLoop().ProcessPending();
  int count = 0;
  ASSERT_TRUE(GetOpenCLDeviceCount(count) && count > 0) << "no OpenCL device: ./dev deps installs the PoCL runtime";
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0, 2);
  const uint64_t bytes = uint64_t{2} * static_cast<uint64_t>(layers) * static_cast<uint64_t>(width) *
                         static_cast<uint64_t>(height);
  ASSERT_TRUE(context.Init(bytes, layers, width, height, false, false));
  ASSERT_FALSE(context.IsCpuOnly());
}

}  // namespace testsupport
