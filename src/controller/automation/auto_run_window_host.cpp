// The auto-run windows' host over the controller.
#include "controller/automation/auto_run_window_host.h"

#include "controller/app_core.h"

// Leads the windows to the controller's auto-run logic and opens windows by name; without a
// controller the logic is null and nothing opens.
CAutoRunDlg* AppCoreAutoRunWindowHost::GetAutoRunDlg() { return g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr; }

void AppCoreAutoRunWindowHost::ShowWindow(const std::string& name) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name.c_str(), true);
}
