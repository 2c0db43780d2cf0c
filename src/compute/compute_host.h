// What a compute context asks of the controller before it opens a device: the execution mode of
// the current run, the chosen device and the progress text. The controller installs its own host;
// until then a built-in host answers from default GPU settings (processor kernels only).
#pragma once

#include <atomic>
#include <optional>

#include "compute/settings_gpu.h"

class ComputeHost {
 public:
  virtual ~ComputeHost() = default;
  // Sets the processor thread count and whether the back end is Metal; returns true when the
  // current run must stay on processor threads.
  virtual bool GetComputeMode(int& threads, bool& useMetal) = 0;
  // Index of the graphics device in the device list of the chosen back end.
  virtual int GetGpuDeviceIndex() = 0;
  // Main progress status: the text followed by "(index + 1/count)".
  virtual void SetProgressStatus(int index, int count, const char* text) = 0;
};

// Installs `host` (not owned); nullptr returns to the built-in host. Returns the host installed
// before (nullptr: the built-in host), so that a host installed for a while can put it back.
ComputeHost* SetComputeHost(ComputeHost* host);
ComputeHost& GetComputeHost();

// Run types whose engines use the processor unless the settings allow the graphics processor for
// preprocessing: calibrate or resize, align, debayer, drizzle.
bool IsPreprocessingRunType(int runType);

// Answers the compute-mode queries from a GPU settings record, the current run type and, on a
// worker node, the device assigned by the cluster master.
class GpuSettingsComputeHost : public ComputeHost {
 public:
  // `settings` is read at every query and must outlive the host.
  explicit GpuSettingsComputeHost(const SETTINGS_GPU& settings) : settings_(settings) {}

  void SetRunType(int runType) { runType_ = runType; }
  // A worker node's device: negative = processor only with -assignment threads, 1000 and above =
  // Metal device (assignment - 1000), otherwise an OpenCL device. nullopt: no assignment.
  void SetNodeDeviceAssignment(std::optional<int> assignment);

  bool GetComputeMode(int& threads, bool& useMetal) override;
  int GetGpuDeviceIndex() override;
  void SetProgressStatus(int, int, const char*) override {}

 private:
  static constexpr int kNoAssignment = -2147483647 - 1;
  const SETTINGS_GPU& settings_;
  std::atomic<int> runType_{0};
  std::atomic<int> assignment_{kNoAssignment};
};
