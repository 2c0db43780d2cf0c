// The light-curve data settings dialog's logic.
#include "lightcurve/lc_data_settings_dlg.h"

#include <cstdlib>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/lightcurve_dlg.h"

// Edits a working copy of the data settings and shows each change in the light-curve window at
// once. The constructor keeps that window's present settings as a backup, while Init fills the
// working copy from the settings file. OnOK checks, saves and hands over the working copy;
// OnCancel hands back the backup.
CLCDataSettingsDlg::CLCDataSettingsDlg(LightcurveDialogHost& host) : m_host(host) {
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) m_backup = lightcurve->GetDataSettings();
}

void CLCDataSettingsDlg::Init(LcDataSettingsView* view) {
  m_view = view;
  // Loaded before the view is tested, so the working copy is filled even without a view.
  m_working = LoadLcDataSettings();
  if (m_view == nullptr) return;
  m_view->SetFieldText(LcDataField::kOutlier, FormatText("%.3f", m_working.outlierFactor));
  m_view->SetFieldText(LcDataField::kCombine, FormatText("%i", m_working.samplesToCombine));
  m_view->SetFieldText(LcDataField::kMaxDiff, FormatText("%.3f", m_working.maxTimeDiffMinutes));
  m_view->SetChecks(m_working.excludeOutliers != 0, m_working.combineSamples != 0);
}

void CLCDataSettingsDlg::HandToWindow() {
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) lightcurve->OnDataSettingsChanged(m_working);
}

void CLCDataSettingsDlg::OnChkExcludeOutliers() {
  m_working.excludeOutliers = m_working.excludeOutliers != 0 ? 0 : 1;
  if (m_view != nullptr) m_view->SetChecks(m_working.excludeOutliers != 0, m_working.combineSamples != 0);
  HandToWindow();
}

void CLCDataSettingsDlg::OnChkCombineSamples() {
  m_working.combineSamples = m_working.combineSamples != 0 ? 0 : 1;
  if (m_view != nullptr) m_view->SetChecks(m_working.excludeOutliers != 0, m_working.combineSamples != 0);
  HandToWindow();
}

// Passes on half-typed input without range checks, which wait until OnOK: an emptied field counts
// as 0, because atof and atoi return 0 for text without a number.
void CLCDataSettingsDlg::OnTextChanged(LcDataField field) {
  if (m_view == nullptr) return;
  const std::string text = m_view->FieldText(field);
  switch (field) {
    case LcDataField::kOutlier:
      m_working.outlierFactor = std::atof(text.c_str());
      break;
    case LcDataField::kCombine:
      m_working.samplesToCombine = std::atoi(text.c_str());
      break;
    case LcDataField::kMaxDiff:
      m_working.maxTimeDiffMinutes = std::atof(text.c_str());
      break;
  }
  HandToWindow();
}

// Reads and checks one field after another, stopping at the first bad one with the window still
// open and nothing saved. A number is checked only if its option is on.
bool CLCDataSettingsDlg::OnOK() {
  if (m_view != nullptr) {
    m_working.outlierFactor = std::atof(m_view->FieldText(LcDataField::kOutlier).c_str());
  }
  // Catches zero and negative factors as well as text that is no number, which reads as 0.
  if (m_working.excludeOutliers != 0 && m_working.outlierFactor < 1e-5) {
    MessageBox("Error", "Please specify an outlier factor.", MessageBoxStyle::kCritical);
    return false;
  }
  if (m_view != nullptr) m_working.samplesToCombine = std::atoi(m_view->FieldText(LcDataField::kCombine).c_str());
  if (m_working.combineSamples != 0 && m_working.samplesToCombine <= 1) {
    MessageBox("Error", "Number of samples to combine must be 2 or more.", MessageBoxStyle::kCritical);
    return false;
  }
  if (m_view != nullptr) {
    m_working.maxTimeDiffMinutes = std::atof(m_view->FieldText(LcDataField::kMaxDiff).c_str());
  }
  // Zero is allowed here, unlike the two limits above.
  if (m_working.combineSamples != 0 && m_working.maxTimeDiffMinutes < 0) {
    MessageBox("Error", "Max delta time must be 0 or more.", MessageBoxStyle::kCritical);
    return false;
  }
  SaveLcDataSettings(m_working);
  HandToWindow();
  CloseWnd();
  return true;
}

// Edits have already reached the light-curve window, so closing alone would not undo them; the
// backup must be handed over. The settings file needs no restoring, since only OnOK writes it.
void CLCDataSettingsDlg::OnCancel() {
  m_working = m_backup;
  HandToWindow();
  CloseWnd();
}
