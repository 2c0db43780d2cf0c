// The monitor-queue and batch-mode windows' host over the controller.
#include "controller/automation/batch_windows_host.h"

#include "automation/monitor_queue_dlg.h"
#include "controller/app_core.h"
#include "platform/machine.h"

// Serves the batch windows from the controller, giving null or doing nothing when there is none;
// only the program path comes from the platform and needs no controller.
CAutoRunDlg* AppCoreBatchWindowsHost::GetAutoRunDlg() { return g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr; }

// The flag is passed through, so the same call also hides a window.
void AppCoreBatchWindowsHost::ShowWindow(const std::string& name, bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name.c_str(), show);
}

CMonitorQueueDlg* AppCoreBatchWindowsHost::GetDlgMonitorQueue() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CMonitorQueueDlg>("WndMonitorQueue") : nullptr;
}

std::string AppCoreBatchWindowsHost::ProgramPath() { return platform::ExecutablePath(); }
