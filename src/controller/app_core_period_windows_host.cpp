// The period list's and period manager's host over the controller.
#include "controller/app_core_period_windows_host.h"

#include "controller/app_core.h"
#include "lightcurve/period_search_dlg.h"

CLightcurveDlg* AppCorePeriodWindowsHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}

CPhotometryDlg* AppCorePeriodWindowsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

// The window is looked up again at each call because it may have been closed or reopened since.
// There is one shared m_search, so callers should use the pointer at once and ask again later
// instead of keeping it.
PeriodWindowsSearch* AppCorePeriodWindowsHost::GetPeriodSearch() {
  m_search.dlg = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPeriodSearchDlg>("WndPeriodSearch") : nullptr;
  return m_search.dlg != nullptr ? &m_search : nullptr;
}

// These forwarding calls rely on dlg being set, which holds for a pointer that GetPeriodSearch has
// just returned.
double AppCorePeriodWindowsHost::Search::GetPeriod() const { return dlg->GetPeriod(); }
double AppCorePeriodWindowsHost::Search::GetPhaseShiftTime() const { return dlg->GetPhaseShiftTime(); }
int AppCorePeriodWindowsHost::Search::GetFitOrderUsed() const { return dlg->GetFitOrderUsed(); }
int AppCorePeriodWindowsHost::Search::GetTimeUnit() const { return dlg->GetTimeUnit(); }

void AppCorePeriodWindowsHost::Search::SetPeriod(bool updateText, double periodDays, double rmse) {
  dlg->SetPeriod(updateText, periodDays, rmse);
}

void AppCorePeriodWindowsHost::Search::GetSearchParams(PERIOD_SEARCH_PARAMS* params) { dlg->GetSearchParams(params); }

void AppCorePeriodWindowsHost::Search::SetSearchParams(const PERIOD_SEARCH_PARAMS& p) {
  // The threshold switch is a number in the record, and any non-zero value turns it on: 2 counts
  // the same as 1.
  dlg->SetSearchParams(p.start, p.stop, p.steps, p.fitOrder, p.ampThreshold != 0, p.minAmplitude, p.maxAmplitude);
}
