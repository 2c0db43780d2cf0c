// Lists the OpenCL platforms and devices through the real API (ocl-icd; PoCL on machines without
// a graphics card).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct OpenCLDeviceInfo {
  int platformIndex = 0;
  int deviceIndex = 0;           // index within its platform
  std::string platformName;
  std::string deviceName;
  std::string vendor;
  bool isGpu = false;
  bool isCpu = false;
  uint32_t computeUnits = 0;
  uint64_t globalMemBytes = 0;
  uint64_t maxAllocBytes = 0;
  size_t maxWorkGroupSize = 0;
};

// Every device of every platform; empty when there is no OpenCL runtime.
std::vector<OpenCLDeviceInfo> ListOpenCLDevices();

}  // namespace platform
