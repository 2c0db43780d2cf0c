// The light-curve legend options dialog's logic.
#include "lightcurve/lightcurve_legend_options_dlg.h"

#include "lightcurve/lightcurve_dlg.h"

// Keeps one working copy of the legend settings, which the handlers edit and then hand to the
// light-curve window. Init comes before the handlers, since it replaces that copy with the stored
// one and fills the controls. The position of a title here is the number stored as labelStyle, so
// reordering the list changes what saved files mean.
const char* const kLegendLabelStyleTitles[8] = {"Start YYYY/MM/DD",
                                                "Start MM/DD",
                                                "Start HH:MM",
                                                "Start HH:MM:SS",
                                                "Start MM/DD HH:MM",
                                                "Start MM/DD HH:MM - Stop MM/DD HH:MM",
                                                "Start HH:MM - Stop HH:MM",
                                                "Start HH:MM:SS - Stop HH:MM:SS"};

void CLightcurveLegendOptionsDlg::Init() {
  m_settings = LoadLcLegendSettings();
  FillControls();
}

void CLightcurveLegendOptionsDlg::FillControls() {
  if (m_view == nullptr) return;
  m_view->SetStyleTitles(kLegendLabelStyleTitles, 8, m_settings.labelStyle);
  m_view->SetChecks(m_settings.includeSetNumber != 0, m_settings.appendUt != 0);
}

void CLightcurveLegendOptionsDlg::Apply() {
  // Without an open light-curve window the change stays in m_settings, where OK can still save it.
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) lightcurve->SetLegendSettings(m_settings);
}

void CLightcurveLegendOptionsDlg::OnComboDefaultStyle(int index) {
  m_settings.labelStyle = index;
  Apply();
}

void CLightcurveLegendOptionsDlg::OnChkIncludeSetNum() {
  // Flips the stored value without asking the control: any nonzero value becomes 0 and 0 becomes
  // 1. SetChecks then brings the control into line.
  m_settings.includeSetNumber = m_settings.includeSetNumber != 0 ? 0 : 1;
  Apply();
  if (m_view != nullptr) m_view->SetChecks(m_settings.includeSetNumber != 0, m_settings.appendUt != 0);
}

void CLightcurveLegendOptionsDlg::OnChkIncludeUT() {
  m_settings.appendUt = m_settings.appendUt != 0 ? 0 : 1;
  Apply();
  if (m_view != nullptr) m_view->SetChecks(m_settings.includeSetNumber != 0, m_settings.appendUt != 0);
}

void CLightcurveLegendOptionsDlg::OnDefaults() {
  // Back to style 1 with the set number on and UT off. The file keeps its values until OK, so
  // Cancel can still bring them back.
  m_settings = SETTINGS_LIGHTCURVE_LEGEND{};
  FillControls();
  Apply();
}

void CLightcurveLegendOptionsDlg::OnOK() {
  SaveLcLegendSettings(m_settings);
  CloseWnd();
}

void CLightcurveLegendOptionsDlg::OnCancel() {
  m_settings = LoadLcLegendSettings();
  Apply();
  CloseWnd();
}
