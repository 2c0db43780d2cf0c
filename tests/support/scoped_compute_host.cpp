/*
 * Fills its own settings record and only then installs itself as the compute host, so no query
 * meets unset values. Hosts can be nested if they are destroyed in reverse order, since each one
 * restores its predecessor.
 */
#include "support/scoped_compute_host.h"

namespace testsupport {

ScopedComputeHost::ScopedComputeHost(int backend, int deviceIndex, int cpuThreads)
    : GpuSettingsComputeHost(settings) {
  ResetGpuSettings(settings);
  settings.backend = backend;
  settings.deviceIndex = deviceIndex;
  settings.cpuThreads = cpuThreads;
  previous_ = SetComputeHost(this);
}

ScopedComputeHost::~ScopedComputeHost() { SetComputeHost(previous_); }

void ScopedComputeHost::SetProgressStatus(int index, int count, const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The index counts from 0, so index 0 of 4 is recorded as "text (1/4)".
  progress_.push_back(std::string(text) + " (" + std::to_string(index + 1) + "/" + std::to_string(count) + ")");
}

std::vector<std::string> ScopedComputeHost::ProgressTexts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

}  // namespace testsupport
