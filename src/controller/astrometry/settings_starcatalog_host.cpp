// The star-catalogue settings window's host over the controller.
#include "controller/astrometry/settings_starcatalog_host.h"

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"

// Forwards the settings window's requests to the controller, looking it up anew on each call;
// without one the catalogue is null and the other requests are dropped, as is a list refresh
// without an image manager.
StarCatalog* AppCoreStarCatalogSettingsHost::GetStarCatalog() {
  return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
}

void AppCoreStarCatalogSettingsHost::RefreshImageManagerList() {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) manager->RefreshEntries();
}

void AppCoreStarCatalogSettingsHost::ShowFilterTranslator() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndFilterTranslator", true);
}
