/*
 * Builds a compute host from GPU settings, a run type and an optional node assignment, then checks
 * what it reports: processor only or not, thread count, Metal or not, and device index. The mode
 * and thread count come from one call with two output arguments, the device index from a second
 * call on the same host.
 */
#include "compute/compute_host.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(GpuSettingsComputeHost, ModeFollowsBackEndRunTypeAndNodeAssignment) {
  const struct {
    int backend;
    int preprocessingOnGpu;
    int runType;
    std::optional<int> assignment;
    bool cpuOnly;
    int threads;
    bool metal;
    int device;
  } cases[] = {
      {GPU_BACKEND_NONE, 1, 3, std::nullopt, true, 6, false, 1},
      {GPU_BACKEND_OPENCL, 0, 3, std::nullopt, false, 6, false, 1},
      {GPU_BACKEND_METAL, 0, 3, std::nullopt, false, 6, true, 1},
      // Calibrate/resize, align, debayer and drizzle stay on the processor unless allowed.
      {GPU_BACKEND_OPENCL, 0, 11, std::nullopt, true, 6, false, 1},
      {GPU_BACKEND_OPENCL, 0, 12, std::nullopt, true, 6, false, 1},
      {GPU_BACKEND_OPENCL, 0, 17, std::nullopt, true, 6, false, 1},
      {GPU_BACKEND_METAL, 0, 21, std::nullopt, true, 6, true, 1},
      {GPU_BACKEND_OPENCL, 1, 21, std::nullopt, false, 6, false, 1},
      {GPU_BACKEND_OPENCL, 0, 15, std::nullopt, false, 6, false, 1},
      // A worker node's assignment overrides the settings.
      {GPU_BACKEND_OPENCL, 0, 3, -4, true, 4, false, -4},
      {GPU_BACKEND_NONE, 0, 3, 2, false, 6, false, 2},
      {GPU_BACKEND_OPENCL, 0, 3, 1001, false, 6, true, 1},
      {GPU_BACKEND_NONE, 0, 11, 0, false, 6, false, 0},
  };
  // In the assignment rows, -4 selects the processor with 4 threads instead of the 6 in the
  // settings, 2 selects device 2 although the back end is none, and 1001 selects Metal device 1
  // although the back end is OpenCL.
  for (const auto& c : cases) {
    SETTINGS_GPU settings;
    ResetGpuSettings(settings);
    settings.backend = c.backend;
    settings.useGpuForPreprocessing = static_cast<uint8_t>(c.preprocessingOnGpu);
    settings.deviceIndex = 1;
    settings.cpuThreads = 6;
    GpuSettingsComputeHost host(settings);
    host.SetRunType(c.runType);
    host.SetNodeDeviceAssignment(c.assignment);
    int threads = 0;
    // Starts as the opposite of the expected value, so a host that leaves the output unwritten
    // fails the check.
    bool metal = !c.metal;
    EXPECT_EQ(host.GetComputeMode(threads, metal), c.cpuOnly)
        << "back end " << c.backend << " run type " << c.runType << " assignment " << c.assignment.value_or(-99);
    EXPECT_EQ(threads, c.threads) << "run type " << c.runType;
    EXPECT_EQ(metal, c.metal) << "back end " << c.backend;
    EXPECT_EQ(host.GetGpuDeviceIndex(), c.device) << "assignment " << c.assignment.value_or(-99);
  }
}

TEST(GpuSettingsComputeHost, UnsetThreadCountMeansOneThread) {
  SETTINGS_GPU settings;
  ResetGpuSettings(settings);
  // Zero stands for a count that was not set; the host must still report one thread.
  settings.cpuThreads = 0;
  GpuSettingsComputeHost host(settings);
  int threads = 0;
  bool metal = false;
  host.GetComputeMode(threads, metal);
  EXPECT_EQ(threads, 1);
}

}  // namespace
