// The device self-test of the GPU settings window: builds and runs two real kernels of the tracker
// (the median above the median stack and the detector) on the chosen device with their
// placeholders filled for the test's sizes, checks their outputs against the processor kernels,
// and logs every step.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "compute/gpu_test_kernel.h"

class ComputeHost;

struct GpuDeviceTestSizes {
  int images = 20;
  int width = 4096;
  int height = 4096;
};

struct GpuDeviceTestOptions {
  GpuDeviceTestSizes sizes;
  std::string kernelFolder;  // where the scrambled sources are; empty: KernelFolder()
  // Set (from any thread) to end the test at its next step with "Test stopped." and "[FAILED]".
  const std::atomic<bool>* stop = nullptr;
};

// A memory size as the log gives it: "%i bytes" up to 1,022 bytes, "%i MB" (bytes / 2^20) above
// 1,048,574 bytes, else "%i KB" (bytes / 2^10).
std::string GpuTestSizeText(uint64_t bytes);

// Deletes "log_opencl_test.txt" from the application-data folder (errors ignored).
void ResetGpuTestLogFile();

// Runs the test of the back end the host chooses: passes at once when the host keeps the run on
// the processor, else the Metal or the OpenCL test on the host's device index. Every failure is
// logged with "[FAILED]" and releases what was made; returns whether "[PASSED]" was logged.
bool RunGpuDeviceTest(ComputeHost& host, const GpuDeviceTestOptions& options, const GpuTestLog& log);
