// Unloading the OpenCL runtime stops the threads its devices started, so that a process can end
// without them (LeakSanitizer's exit-time scan can crash beside PoCL's worker threads).
#include "platform/opencl_runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "platform/opencl_probe.h"

namespace {

long ThreadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
}

// In a fresh process (the release is its last OpenCL call): query the devices, release the runtime,
// and end with status 0 when the thread count is back where it was.
[[noreturn]] void QueryAndRelease() {
  const long before = ThreadCount();
  if (platform::ListOpenCLDevices().empty()) {
    std::fprintf(stderr, "no OpenCL device\n");
    std::_Exit(2);
  }
  const long running = ThreadCount();
  platform::ReleaseOpenCLRuntime();
  const long after = ThreadCount();
  std::fprintf(stderr, "threads: %ld before, %ld with the devices, %ld after the release\n", before, running, after);
  std::_Exit(after == before ? 0 : 1);
}

TEST(OpenCLRuntime, ReleaseStopsTheDeviceThreads) {
  // The child starts the program afresh, whose main allows the release.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(QueryAndRelease(), ::testing::ExitedWithCode(0), "threads: ");
}

}  // namespace
