// The period search window's host over the controller.
#include "controller/lightcurve/period_search_host.h"

#include "controller/app_core.h"

// Answers the period search's requests for its neighbour windows by asking g_pAppCore at the
// moment of the call. The getters open nothing and return null when there is no core; the two show
// methods are the way to bring up the periodogram and the period list. A caller that needs one of
// those shows it first and then fetches it.
CLightcurveDlg* AppCorePeriodSearchHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}

CPeriodogramDlg* AppCorePeriodSearchHost::GetDlgPeriodogram() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPeriodogramDlg>("WndPeriodogram") : nullptr;
}

CPeriodListDlg* AppCorePeriodSearchHost::GetDlgPeriodList() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPeriodListDlg>("WndPeriodList") : nullptr;
}

CPeriodManagerDlg* AppCorePeriodSearchHost::GetDlgPeriodManager() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPeriodManagerDlg>("WndPeriodManager") : nullptr;
}

CCircumstancesDlg* AppCorePeriodSearchHost::GetDlgCircumstances() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CCircumstancesDlg>("WndCircumstances") : nullptr;
}

void AppCorePeriodSearchHost::ShowWndPeriodogram() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowBuiltWindowWhenMissing("WndPeriodogram");
}

void AppCorePeriodSearchHost::ShowWndPeriodList() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowBuiltWindowWhenMissing("WndPeriodList");
}

// Falls back to 1 rather than 0, so work divided by this count still has one share.
int AppCorePeriodSearchHost::GetProcessorCount() {
  return g_pAppCore != nullptr ? g_pAppCore->GetProcessorCount() : 1;
}
