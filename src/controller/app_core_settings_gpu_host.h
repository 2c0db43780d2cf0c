// AppCoreSettingsGpuHost: the GPU settings window's way to the controller's record and progress
// window.
#pragma once

#include "compute/compute_host.h"
#include "compute/settings_gpu_host.h"

class AppCoreSettingsGpuHost : public SettingsGpuHost {
 public:
  AppCoreSettingsGpuHost();

  SETTINGS_GPU& GpuSettings() override;
  ComputeHost& TestComputeHost() override { return m_computeHost; }
  void RefreshGpuAcceleration() override;

 private:
  GpuSettingsComputeHost m_computeHost;
};
