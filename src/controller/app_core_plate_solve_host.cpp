// The plate-solve window's host over the controller.
#include "controller/app_core_plate_solve_host.h"

#include "automation/override_getters.h"
#include "controller/app_core.h"
#include "image/image_manager_dlg.h"

// A reference cannot stand for "none", so the controller must exist before this is called.
PlateSolver& AppCorePlateSolveHost::GetPlateSolver() { return g_pAppCore->CreatePlateSolver(); }

int AppCorePlateSolveHost::GetImageManagerCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

std::optional<std::string> AppCorePlateSolveHost::GetOverrideValue(const std::string& key) {
  // The leading :: picks the free function; without it the name would find this method, which
  // would call itself without end.
  return ::GetOverrideValue(key);
}

void AppCorePlateSolveHost::RefreshImageManagerList() {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) manager->RefreshEntries();
}

void AppCorePlateSolveHost::ShowProgressMain() {
  if (g_pAppCore) g_pAppCore->ShowProgressMain(true);
}
