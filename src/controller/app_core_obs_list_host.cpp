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

// Without the existing-observations object the quality analysis stops at "AnalyzeQuality(2)", and
// no download or fit is ever started.
bool AppCoreObsListHost::HasExistingObservations() { return false; }

bool AppCoreObsListHost::BeginObservationDownload(const std::string& /*designation*/, int /*tag*/, bool /*neocp*/,
                                                  bool /*followChanges*/, CWnd* /*receiver*/) {
  return false;
}

bool AppCoreObsListHost::ComputeOrbitLocally(const std::string& /*trackId*/, CWnd* /*list*/) { return false; }

const ResidualLines* AppCoreObsListHost::GetLastFitResiduals() { return nullptr; }

// Without the link results window the link actions answer "No link results available.".
bool AppCoreObsListHost::CollectConfirmedObservations(ObsFileLineList* /*out*/) { return false; }

LINK_RESULT_DESIGNATIONS* AppCoreObsListHost::LinkResultDesignations(const void* /*owner*/) { return nullptr; }
