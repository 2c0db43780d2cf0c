// The GPU settings window's host over the controller.
#include "controller/compute/settings_gpu_host.h"

#include "controller/app_core.h"
#include "controller/progress_main_dlg.h"

// Hands the GPU settings window the controller's own record by reference, so changes act on it
// directly. The controller must exist before any of these calls.
SETTINGS_GPU& AppCoreSettingsGpuHost::GpuSettings() { return *g_pAppCore->GetGpuSettings(); }

ComputeHost& AppCoreSettingsGpuHost::TestComputeHost() { return g_pAppCore->GetRunComputeHost(); }

void AppCoreSettingsGpuHost::RefreshGpuAcceleration() {
  if (CProgressMainDlg* progress = g_pAppCore->GetProgressMainDlg()) progress->UpdateGpuLabel();
}
