// The growth-curve plot window's host over the controller.
#include "controller/comets/comet_results_kopr_host.h"

#include "comets/comet_photometry_dlg.h"
#include "controller/app_core.h"

// Passes the names entered in the photometry window to the growth-curve plot; without that window
// it returns false and leaves both strings untouched.
bool AppCoreCometResultsKOPRHost::GetCometNames(std::string* cometName, std::string* longName) {
  CCometPhotometryDlg* dlg = g_pAppCore ? g_pAppCore->GetDlgCometPhotometry() : nullptr;
  if (dlg == nullptr) return false;
  dlg->GetEnteredNames(cometName, longName);
  return true;
}
