// The plate-solve window's host over the controller.
#include "controller/astrometry/plate_solve_host.h"

#include "automation/override_getters.h"
#include "controller/app_core.h"
#include "image/image_manager_dlg.h"

// Connects plate solving to the global override getters and to the controller. The getters need
// the leading :: because the plain name would find the member itself and recurse without end. The
// image list and progress calls do nothing without a controller, and the image count is then 0.
bool AppCorePlateSolveOverrides::GetOverrideDouble(const std::string& key, double& out) const {
  return ::GetOverrideDouble(key, out);
}

bool AppCorePlateSolveOverrides::GetOverrideInt(const std::string& key, int& out, int offset) const {
  return ::GetOverrideInt(key, out, offset);
}

bool AppCorePlateSolveOverrides::GetOverrideBool(const std::string& key, bool& out) const {
  return ::GetOverrideBool(key, out);
}

// Returns a reference and so has no null to give: the controller must exist when this is called.
PlateSolver& AppCorePlateSolveHost::GetPlateSolver() { return g_pAppCore->CreatePlateSolver(); }

int AppCorePlateSolveHost::GetImageManagerCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCorePlateSolveHost::RefreshImageManagerList() {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) manager->RefreshEntries();
}

void AppCorePlateSolveHost::ShowProgressMain() {
  if (g_pAppCore) g_pAppCore->ShowProgressMain(true);
}
