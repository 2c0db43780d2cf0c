// The installed compute host and the host that answers from the GPU settings.
#include "compute/compute_host.h"

#include "platform/machine.h"

namespace {

// Holds the process-wide compute host and falls back to a built-in one when none is installed. The
// settings-based host decides between processor and graphics device, with a node assignment taking
// precedence over the settings.
std::atomic<ComputeHost*> g_host{nullptr};

SETTINGS_GPU DefaultSettingsWithProcessorCount() {
  SETTINGS_GPU settings;
  ResetGpuSettings(settings);
  settings.cpuThreads = platform::ProcessorCount();
  return settings;
}

ComputeHost& BuiltinHost() {
  // Constructed before the host, which keeps a reference to it, and destroyed after it.
  static const SETTINGS_GPU settings = DefaultSettingsWithProcessorCount();
  static GpuSettingsComputeHost host(settings);
  return host;
}

}  // namespace

ComputeHost* SetComputeHost(ComputeHost* host) { return g_host.exchange(host); }

ComputeHost& GetComputeHost() {
  ComputeHost* host = g_host;
  return host ? *host : BuiltinHost();
}

bool IsPreprocessingRunType(int runType) {
  return runType == 11 || runType == 12 || runType == 17 || runType == 21;
}

void GpuSettingsComputeHost::SetNodeDeviceAssignment(std::optional<int> assignment) {
  assignment_ = assignment.value_or(kNoAssignment);
}

bool GpuSettingsComputeHost::GetComputeMode(int& threads, bool& useMetal) {
  threads = settings_.cpuThreads > 0 ? settings_.cpuThreads : 1;
  useMetal = settings_.backend == GPU_BACKEND_METAL;
  // Reads the atomic once, so a change from another thread cannot mix two assignments in one
  // answer.
  const int assignment = assignment_;
  if (assignment != kNoAssignment) {
    if (assignment < 0) {
      threads = -assignment;
      return true;
    }
    // An assignment of -4 means four processor threads, 3 means OpenCL device 3, and 1002 means
    // Metal device 2.
    useMetal = assignment >= 1000;
    return false;
  }
  if (settings_.backend == GPU_BACKEND_NONE) return true;
  return IsPreprocessingRunType(runType_) && settings_.useGpuForPreprocessing == 0;
}

int GpuSettingsComputeHost::GetGpuDeviceIndex() {
  const int assignment = assignment_;
  if (assignment == kNoAssignment) return settings_.deviceIndex;
  return assignment >= 1000 ? assignment - 1000 : assignment;
}
