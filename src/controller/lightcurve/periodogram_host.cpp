// The periodogram window's host over the controller.
#include "controller/lightcurve/periodogram_host.h"

#include "controller/app_core.h"

// Passes the periodogram's lookups and its own closing on to g_pAppCore; without a core the
// lookups give null and the close request does nothing.
CLightcurveDlg* AppCorePeriodogramHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}

CPhotometryDlg* AppCorePeriodogramHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

void AppCorePeriodogramHost::ClosePeriodogram() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPeriodogram", false);
}
