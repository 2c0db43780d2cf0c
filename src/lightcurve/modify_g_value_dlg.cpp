// The G value dialog's logic.
#include "lightcurve/modify_g_value_dlg.h"

#include <cstdlib>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/photometry_settings.h"

// Edits one number, the G slope that the light-curve window keeps in its photometry settings. Init
// copies it into the text field; OnSave parses the field, checks it and then stores it, so a
// refused value changes nothing. Both ask the host for the window afresh, since it may have closed
// in between.
CModifyGValueDlg::CModifyGValueDlg(LightcurveDialogHost& host, ModifyGValueView* view)
    : m_host(host), m_view(view) {}

void CModifyGValueDlg::Init() {
  m_dG = kDefaultGSlope;
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve != nullptr) {
    if (const PHOTOMETRY_SETTINGS* settings = lightcurve->GetPhotometrySettings()) m_dG = settings->gSlope;
  }
  if (m_view != nullptr) m_view->SetGText(FormatText("%.3f", m_dG));
}

bool CModifyGValueDlg::OnSave() {
  const double g = m_view != nullptr ? std::atof(m_view->GText().c_str()) : m_dG;
  // atof gives 0 for empty or non-numeric text, so this test refuses that too.
  if (g < 1e-5) {
    MessageBox("Error", "Please specify a G value.", MessageBoxStyle::kCritical);
    return false;
  }
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  PHOTOMETRY_SETTINGS* settings = lightcurve != nullptr ? lightcurve->GetPhotometrySettings() : nullptr;
  if (settings == nullptr) {
    MessageBox("Error", "Photometry window is not open.", MessageBoxStyle::kCritical);
    return false;
  }
  m_dG = g;
  settings->gSlope = g;
  // ApplyHG takes no argument: the new G has to be in the settings by now.
  lightcurve->ApplyHG();
  lightcurve->SavePhotometry();
  CloseWnd();
  return true;
}
