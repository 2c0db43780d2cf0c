// A node's device as its ping reply shows it.
#include "cluster/node_ping_info.h"

#include <unistd.h>

#include <cstdio>

#include "compute/opencl_devices.h"
#include "platform/metal.h"

namespace {

// Picks the source of a ping reply's device texts by index: negative means the CPU with the
// machine's physical memory, 1000 and above a Metal device, anything between an OpenCL device. The
// fields start as unknown with index -1 and change only once the index is accepted, so a failed
// lookup still leaves readable text.
constexpr int kMetalDeviceBase = 1000;

std::string NodeMegabytesText(double bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f MB", bytes / 1048576.0);
  return text;
}

}  // namespace

// Leaves version and diskUsage untouched for the caller to fill.
void GetNodePingInfo(int deviceIndex, NODE_PING_INFO& info, const std::function<void(const std::string&)>& log) {
  info.deviceIndex = -1;
  SetNodeText(info.device, "unknown");
  SetNodeText(info.memory, "unknown");
  if (deviceIndex < 0) {
    info.deviceIndex = deviceIndex;
    SetNodeText(info.device, "CPU Mode");
    const double bytes = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    SetNodeText(info.memory, NodeMegabytesText(bytes));
    return;
  }
  if (deviceIndex >= kMetalDeviceBase) {
    const auto devices = platform::MetalDevices();
    // Index 1002 means entry 2 and needs at least three devices.
    if (static_cast<size_t>(deviceIndex - kMetalDeviceBase) >= devices.size()) {
      log("Error: Invalid Metal device; please choose a valid device from Settings->GPU");
      return;
    }
    info.deviceIndex = deviceIndex;
    SetNodeText(info.device, devices[static_cast<size_t>(deviceIndex - kMetalDeviceBase)].name);
    return;
  }
  int count = 0;
  if (!GetOpenCLDeviceCount(count)) {
    log("Unable to get OpenCL device count");
    log("Please ensure that the latest drivers for your video card are installed");
    return;
  }
  OpenCLDeviceTexts texts;
  // The range test comes first, so no index past the count is looked up.
  if (deviceIndex >= count || !GetOpenCLDeviceInfo(deviceIndex, texts)) {
    log("Error: Invalid OpenCL device; please choose a valid device from Settings->GPU");
    return;
  }
  info.deviceIndex = deviceIndex;
  SetNodeText(info.device, texts.name);
  SetNodeText(info.memory, texts.globalMem);
}
