// The GPU settings window's logic.
#include "compute/settings_gpu_dlg.h"

#include <algorithm>
#include <cstdio>

#include "compute/compute_host.h"
#include "compute/opencl_devices.h"
#include "compute/settings_gpu_host.h"
#include "core/message_box.h"
#include "platform/main_thread.h"
#include "platform/metal.h"

// Edits the controller's record in place, so a change is there at once and Cancel has to put the
// saved copy back. OnInitDialog takes that copy and must run before the other handlers. Back-end
// and preprocessing changes refill the controls from the record. The self-test runs on a worker
// that reaches the view only through blocks posted to the main thread, with shared flags telling
// it to stop and telling those blocks that the window has gone.
CSettingsGpuDlg::CSettingsGpuDlg(SettingsGpuHost& host, SettingsGpuView& view) : m_host(host), m_view(view) {}

CSettingsGpuDlg::~CSettingsGpuDlg() {
  *m_alive = false;
  *m_stop = true;
  // The flags are set first, so the wait lasts only until the test notices the stop, and blocks
  // still queued afterwards find alive false and leave the destroyed window untouched.
  m_test.Wait();
}

void CSettingsGpuDlg::OnInitDialog() {
  m_copy = m_host.GpuSettings();
  UpdateControls();
}

void CSettingsGpuDlg::UpdateControls() {
  const SETTINGS_GPU& settings = m_host.GpuSettings();
  const bool accelerated = settings.backend != GPU_BACKEND_NONE;
  m_view.ShowAcceleration({"Disabled", "OpenCL", "Metal"}, settings.backend);
  InitListDevices();
  m_view.ShowPreprocessing(settings.useGpuForPreprocessing != 0, accelerated);
  m_view.ShowDeviceLabelEnabled(accelerated);
}

void CSettingsGpuDlg::InitListDevices() {
  const bool metal = m_host.GpuSettings().backend == GPU_BACKEND_METAL;
  const bool enabled = m_host.GpuSettings().backend != GPU_BACKEND_NONE;
  if (metal) {
    const std::vector<std::string> items = MetalDeviceItems();
    if (items.empty()) {
      m_view.ShowDevices({}, -1, enabled);
      MessageBox("Error", "No GPU devices available.", MessageBoxStyle::kCritical);
      return;
    }
    ShowDeviceItems(items);
    return;
  }
  bool ok = true;
  // Also reached with acceleration disabled: the OpenCL devices are then listed in a disabled
  // popup.
  const std::vector<std::string> items = OpenCLDeviceItems(ok);
  if (!ok) {
    m_view.ShowDevices({}, -1, enabled);
    MessageBox("Error", "GetOpenCLDeviceCount(...) failed", MessageBoxStyle::kCritical);
    return;
  }
  ShowDeviceItems(items);
}

// The stored device when the list has it, else the first item; the record keeps its index until
// the user picks a device.
void CSettingsGpuDlg::ShowDeviceItems(const std::vector<std::string>& items) {
  const int stored = m_host.GpuSettings().deviceIndex;
  // With two items, a stored index of 2 selects item 0.
  const int selected = stored >= 0 && stored < static_cast<int>(items.size()) ? stored : items.empty() ? -1 : 0;
  m_view.ShowDevices(items, selected, m_host.GpuSettings().backend != GPU_BACKEND_NONE);
}

// ok separates a failed query from a machine without devices: the latter gives an empty list with
// ok true, and no error box.
std::vector<std::string> CSettingsGpuDlg::OpenCLDeviceItems(bool& ok) const {
  std::vector<std::string> items;
  int count = 0;
  ok = GetOpenCLDeviceCount(count);
  if (!ok) return items;
  for (int i = 0; i < count; ++i) {
    OpenCLDeviceTexts texts;
    GetOpenCLDeviceInfo(i, texts);
    char line[1400];
    std::snprintf(line, sizeof line, "[%i] [%s] [%s] [%s] [%s]", i, texts.name.c_str(), texts.globalMem.c_str(),
                  texts.vendor.c_str(), texts.version.c_str());
    items.emplace_back(line);
  }
  return items;
}

std::vector<std::string> CSettingsGpuDlg::MetalDeviceItems() const {
  std::vector<std::string> items;
  int index = 0;
  for (const platform::MetalDeviceInfo& device : platform::MetalDevices()) {
    char line[600];
    std::snprintf(line, sizeof line, "[%i] [%s] [%.0f MB] [%s]", index++, device.name.c_str(), 0.0, "Unspecified");
    items.emplace_back(line);
  }
  return items;
}

void CSettingsGpuDlg::OnAcceleration(int index) {
  // The popup position is stored as the back end, so the item order in UpdateControls must follow
  // the GPU_BACKEND_ values; -1 becomes 0, disabled.
  m_host.GpuSettings().backend = std::clamp(index, GPU_BACKEND_NONE, GPU_BACKEND_METAL);
  m_host.RefreshGpuAcceleration();
  UpdateControls();
}

void CSettingsGpuDlg::OnPreprocessing() {
  SETTINGS_GPU& settings = m_host.GpuSettings();
  settings.useGpuForPreprocessing = settings.useGpuForPreprocessing != 0 ? 0 : 1;
  m_host.RefreshGpuAcceleration();
  UpdateControls();
}

void CSettingsGpuDlg::OnDevice(int index) {
  // No selection (-1) is stored as device 0.
  m_host.GpuSettings().deviceIndex = std::max(index, 0);
  m_host.RefreshGpuAcceleration();
  WriteGpuSettings(m_host.GpuSettings());
}

void CSettingsGpuDlg::OnTestDevice(const GpuDeviceTestOptions& options) {
  if (m_bTestRunning) return;
  m_host.RefreshGpuAcceleration();
  m_view.ClearLog();
  WriteGpuSettings(m_host.GpuSettings());
  m_bTestRunning = true;
  m_view.ShowTestRunning(true);
  ComputeHost& computeHost = m_host.TestComputeHost();
  std::shared_ptr<bool> alive = m_alive;
  std::shared_ptr<std::atomic<bool>> stop = m_stop;
  *stop = false;
  GpuDeviceTestOptions run = options;
  // The test gets a plain pointer; the worker's captured copy of stop keeps the flag alive for the
  // whole run.
  run.stop = stop.get();
  SettingsGpuView* view = &m_view;
  m_test.Async([this, &computeHost, run, alive, stop, view] {
    const GpuTestLog log = [alive, view](const std::string& line) {
      platform::RunOnMain([alive, view, line] {
        if (*alive) view->AppendLog(line);
      });
    };
    RunGpuDeviceTest(computeHost, run, log);
    // The running flag changes on the main thread only, like the handlers that read it, so it
    // needs no lock.
    platform::RunOnMain([this, alive, view] {
      if (!*alive) return;
      m_bTestRunning = false;
      view->ShowTestRunning(false);
    });
  });
}

void CSettingsGpuDlg::OnStopTest() { *m_stop = true; }

void CSettingsGpuDlg::OnOK() {
  WriteGpuSettings(m_host.GpuSettings());
  m_host.RefreshGpuAcceleration();
  m_view.CloseWindow();
}

// Restoring memory alone would not do: picking a device or starting a test has already written the
// edited record to the file.
void CSettingsGpuDlg::OnCancel() {
  m_host.GpuSettings() = m_copy;
  WriteGpuSettings(m_host.GpuSettings());
  m_host.RefreshGpuAcceleration();
  m_view.CloseWindow();
}
