// The observing-circumstances window's logic.
#include "lightcurve/circumstances_dlg.h"

#include "lightcurve/lc_circumstances.h"
#include "lightcurve/lightcurve_dlg.h"

// Pulls the current circumstances from the light-curve window at each call and hands them to the
// view as finished text.
void CCircumstancesDlg::Refresh() {
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr || m_view == nullptr) return;
  m_view->SetTableText(FormatCircumstancesTable(lightcurve->GetCircumstances()));
}
