// The observation list window's host over the controller.
#include "controller/app_core_obs_list_host.h"

#include "controller/app_core.h"
#include "core/progress_residuals_dlg.h"

namespace {

constexpr const char* kObsListProgressResidualsWindow = "WndProgressResiduals";

}  // namespace

bool AppCoreObsListHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

void AppCoreObsListHost::ShowWindowByName(const char* name) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name, true);
}

bool AppCoreObsListHost::IsWindowOpen(const char* name) {
  return g_pAppCore && g_pAppCore->FindWindow(name) != nullptr;
}

CProgressResidualsDlg* AppCoreObsListHost::GetProgressResiduals(bool fresh) {
  if (g_pAppCore == nullptr) return nullptr;
  if (fresh || g_pAppCore->FindWindow(kObsListProgressResidualsWindow) == nullptr) {
    g_pAppCore->ShowCatalogWindow(kObsListProgressResidualsWindow, true);
  }
  return g_pAppCore->WindowLogic<CProgressResidualsDlg>(kObsListProgressResidualsWindow);
}

void AppCoreObsListHost::HideProgressResiduals() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(kObsListProgressResidualsWindow, false);
}
