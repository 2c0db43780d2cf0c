// What the GPU settings window asks of the controller: its settings record, the compute mode the
// device self-test runs under, and the redraw of the main progress window's GPU label.
#pragma once

class ComputeHost;
struct SETTINGS_GPU;

class SettingsGpuHost {
 public:
  virtual ~SettingsGpuHost() = default;
  // The controller's record, edited in place; it outlives the window.
  virtual SETTINGS_GPU& GpuSettings() = 0;
  // Answers the self-test's compute-mode and device queries from that record.
  virtual ComputeHost& TestComputeHost() = 0;
  // Asks the main progress window, when there is one, to redraw its GPU label.
  virtual void RefreshGpuAcceleration() = 0;
};
