// The photometry export and metadata forms' host over the controller.
#include "controller/lightcurve/lightcurve_forms_host.h"

#include "controller/app_core.h"
#include "transforms/apply_transforms_dlg.h"

// Finds or opens the photometry window and passes an observations file to the transforms window.
// GetDlgPhotometry only looks, while ShowPhotometry opens the window if needed and can still
// return null.
CPhotometryDlg* AppCoreLightcurveFormsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

void AppCoreLightcurveFormsHost::ShowApplyTransformsWith(const std::string& path) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowCatalogWindow("WndApplyTransforms", true);
  // The logic is fetched after the window is opened; if there is none, the file is not loaded.
  if (auto* transforms = g_pAppCore->WindowLogic<CApplyTransformsDlg>("WndApplyTransforms")) {
    transforms->LoadObservationsFile(path, false);
  }
}

CPhotometryDlg* AppCoreLightcurveFormsHost::ShowPhotometry() {
  if (g_pAppCore == nullptr) return nullptr;
  if (CPhotometryDlg* photometry = g_pAppCore->GetDlgPhotometry()) return photometry;
  g_pAppCore->ShowCatalogWindow("WndPhotometry", true);
  return g_pAppCore->GetDlgPhotometry();
}
