// CSettingsGpuDlg, the logic of the GPU settings window: the back end, the device of that back end
// and the preprocessing flag, edited in the controller's record (a copy kept for Cancel), and the
// device self-test, run on a worker with its log lines shown as they come.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "compute/gpu_device_test.h"
#include "compute/settings_gpu.h"
#include "platform/dispatch.h"

class SettingsGpuHost;

// The window's controls as the logic sees them.
class SettingsGpuView {
 public:
  virtual ~SettingsGpuView() = default;
  virtual void ShowAcceleration(const std::vector<std::string>& items, int selected) = 0;
  // The device popup's items and selection (-1: none), and whether it is enabled.
  virtual void ShowDevices(const std::vector<std::string>& items, int selected, bool enabled) = 0;
  virtual void ShowPreprocessing(bool checked, bool enabled) = 0;
  // The device label in the normal or in the disabled text colour.
  virtual void ShowDeviceLabelEnabled(bool enabled) = 0;
  virtual void ClearLog() = 0;
  virtual void AppendLog(const std::string& line) = 0;
  // While the self-test runs the controls are disabled.
  virtual void ShowTestRunning(bool running) = 0;
  virtual void CloseWindow() = 0;
};

class CSettingsGpuDlg {
 public:
  CSettingsGpuDlg(SettingsGpuHost& host, SettingsGpuView& view);
  // Waits for a self-test still running.
  ~CSettingsGpuDlg();
  CSettingsGpuDlg(const CSettingsGpuDlg&) = delete;
  CSettingsGpuDlg& operator=(const CSettingsGpuDlg&) = delete;

  // Keeps a copy of the record for Cancel and fills the controls.
  void OnInitDialog();
  void UpdateControls();
  void OnAcceleration(int index);
  void OnPreprocessing();
  void OnDevice(int index);
  // Writes the record and starts the self-test on a worker with the given sizes (the window passes
  // the full ones).
  void OnTestDevice(const GpuDeviceTestOptions& options = {});
  // Ends a running self-test at its next step.
  void OnStopTest();
  void OnOK();
  void OnCancel();

  bool IsTestRunning() const { return m_bTestRunning; }
  const SETTINGS_GPU& Copy() const { return m_copy; }

 private:
  void InitListDevices();
  std::vector<std::string> OpenCLDeviceItems(bool& ok) const;
  std::vector<std::string> MetalDeviceItems() const;
  void ShowDeviceItems(const std::vector<std::string>& items);

  SettingsGpuHost& m_host;
  SettingsGpuView& m_view;
  SETTINGS_GPU m_copy{};
  bool m_bTestRunning = false;
  // Cleared when the window goes, so that lines posted afterwards are dropped.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
  platform::DispatchGroup m_test;
};
