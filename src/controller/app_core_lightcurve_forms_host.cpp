// The photometry export and metadata forms' host over the controller.
#include "controller/app_core_lightcurve_forms_host.h"

#include "controller/app_core.h"

CPhotometryDlg* AppCoreLightcurveFormsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}
