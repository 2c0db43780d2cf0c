// The light-curve settings dialogs' host over the controller.
#include "controller/lightcurve/lightcurve_dialog_host.h"

#include "controller/app_core.h"

CLightcurveDlg* AppCoreLightcurveDialogHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}
