// Stand-in for the Metal device list: this platform has no Metal, so it lists no devices and the
// compute back end chooses OpenCL or the processor.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct MetalDeviceInfo {
  std::string name;
};

inline std::vector<MetalDeviceInfo> MetalDevices() { return {}; }

}  // namespace platform
