// The COBS lookup windows' hosts over the controller.
#include "controller/comets/comet_object_host.h"

#include "controller/app_core.h"

// Links the COBS lookup windows to each other through the controller, fetching a window's logic by
// name at every call. A missing controller or window ends the call with false, null or no action.
void AppCoreCometObjectHost::OnLookupFinished() {
  if (g_pAppCore == nullptr) return;
  if (auto* lookup = g_pAppCore->WindowLogic<CCometLookupDlg>("WndCometLookup")) lookup->OnLookupFinished();
}

bool AppCoreCometLookupHost::StartCOBSLookup(const std::string& name) { return StartCometObjectLookup(name); }

CCometObjectDlg* OpenCometObjectWindow() {
  if (g_pAppCore == nullptr) return nullptr;
  if (auto* dlg = g_pAppCore->WindowLogic<CCometObjectDlg>("WndCometObject")) return dlg;
  g_pAppCore->ShowCatalogWindow("WndCometObject", true);
  // Asked for again after opening, and it can still be null, so StartCometObjectLookup checks it.
  return g_pAppCore->WindowLogic<CCometObjectDlg>("WndCometObject");
}

bool StartCometObjectLookup(const std::string& name) {
  CCometObjectDlg* dlg = OpenCometObjectWindow();
  if (dlg == nullptr) return false;
  // Lookup() takes no arguments, so the page and the name have to be in the window before it runs.
  dlg->SetPage(1);
  dlg->SetCometName(name);
  dlg->Lookup();
  return true;
}
