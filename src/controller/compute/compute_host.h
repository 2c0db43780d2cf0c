// The controller's compute host: answers the compute-mode queries from the controller's GPU
// settings record, its current run type and a worker node's assigned device, and shows the
// compute progress in the main progress window.
#pragma once

#include <string>

#include "compute/compute_host.h"

class CAppCore;

class AppCoreComputeHost : public GpuSettingsComputeHost {
 public:
  // `settings` is the controller's record, read at every query.
  AppCoreComputeHost(CAppCore& core, const SETTINGS_GPU& settings) : GpuSettingsComputeHost(settings), m_core(core) {}

  void SetProgressStatus(int index, int count, const char* text) override;

 private:
  CAppCore& m_core;
};
