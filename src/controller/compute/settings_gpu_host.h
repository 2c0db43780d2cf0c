// AppCoreSettingsGpuHost: the GPU settings window's way to the controller's record and progress
// window.
#pragma once

#include "compute/compute_host.h"
#include "compute/settings_gpu_host.h"

class AppCoreSettingsGpuHost : public SettingsGpuHost {
 public:
  SETTINGS_GPU& GpuSettings() override;
  // The controller's own compute host: the self-test runs under the compute mode of a run.
  ComputeHost& TestComputeHost() override;
  void RefreshGpuAcceleration() override;
};
