// The period list's and period manager's host over the controller.
#include "controller/lightcurve/period_windows_host.h"

#include "controller/app_core.h"
#include "lightcurve/period_search_dlg.h"

// Gives the period list and manager the light curve, photometry and period search through
// g_pAppCore, with null for each when the core does not exist; nothing is opened or cached here.
CLightcurveDlg* AppCorePeriodWindowsHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}

CPhotometryDlg* AppCorePeriodWindowsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

PeriodWindowsSearch* AppCorePeriodWindowsHost::GetPeriodSearch() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPeriodSearch() : nullptr;
}
