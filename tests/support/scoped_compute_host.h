// A compute host for tests: installed for its lifetime, it answers the compute-mode queries from
// its own GPU settings record and records the progress texts.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "compute/compute_host.h"

namespace testsupport {

// Holds the settings record so that it exists before the host that reads it.
struct GpuSettingsHolder {
  SETTINGS_GPU settings;
};

class ScopedComputeHost : private GpuSettingsHolder, public GpuSettingsComputeHost {
 public:
  // Back end GPU_BACKEND_*, device index and processor thread count of the settings.
  ScopedComputeHost(int backend, int deviceIndex, int cpuThreads = 2);
  ~ScopedComputeHost() override;  // puts the host installed before it back
  ScopedComputeHost(const ScopedComputeHost&) = delete;
  ScopedComputeHost& operator=(const ScopedComputeHost&) = delete;

  void SetProgressStatus(int index, int count, const char* text) override;
  // "text (index + 1/count)" for every progress status set so far.
  std::vector<std::string> ProgressTexts() const;

 private:
  ComputeHost* previous_ = nullptr;
  mutable std::mutex mutex_;  // guards progress_
  std::vector<std::string> progress_;
};

}  // namespace testsupport
