// Line fixer window logic.
#include "processing/line_fixer_dlg.h"

#include <string>

#include "core/app_data_paths.h"
#include "core/text_values.h"

// Backs the line fixer window by moving values between the settings record, the view and the
// settings file. The constructor fills the record with defaults, so it is usable before OnLoad
// replaces them with what is stored. Check box clicks change the record at once, while the three
// numbers stay in the view until TakeFields reads them and saves everything. View and host are
// tested before each use, since either may be null.
CLineFixerDlg::CLineFixerDlg(LineFixerView* view, LineFixerHost* host)
    : m_pSettings(std::make_unique<SETTINGS_LINE_FIXER>()), m_pView(view), m_pHost(host) {
  InitLineFixerSettings(m_pSettings.get());
}

void CLineFixerDlg::OnLoad() {
  m_bUnique = ReadPerObservatoryFlag(kLineFixerSettingsFile) != 0;
  ReadLineFixerSettings(m_pSettings.get());
  // A caller that wants both buttons enabled has to call EnableRefreshRevert(true) after OnLoad,
  // not before.
  EnableRefreshRevert(false);
  UpdateControls();
}

void CLineFixerDlg::UpdateControls() {
  if (!m_pView) return;
  const SETTINGS_LINE_FIXER& s = *m_pSettings;
  LINE_FIXER_CHECKS checks;
  checks.horizontal = s.horizontal != 0;
  checks.vertical = s.vertical != 0;
  checks.compareMax = s.compareMax != 0;
  checks.compareMin = s.compareMin != 0;
  checks.firstOrder = s.firstOrder != 0;
  checks.makeUnique = m_bUnique;
  m_pView->ShowChecks(checks);
  m_pView->SetFieldText(LineFixerField::kNumPasses, std::to_string(s.passes));
  m_pView->SetFieldText(LineFixerField::kWindowSize, std::to_string(s.windowSize));
  m_pView->SetFieldText(LineFixerField::kADUOffset, std::to_string(s.aduOffset));
}

void CLineFixerDlg::Toggle(uint8_t SETTINGS_LINE_FIXER::*flag) {
  uint8_t& f = (*m_pSettings).*flag;
  // Stores exactly 0 or 1, whatever nonzero value was there; the change reaches the file with the
  // next TakeFields.
  f = f ? 0 : 1;
}

void CLineFixerDlg::TakeFields() {
  SETTINGS_LINE_FIXER& s = *m_pSettings;
  if (m_pView) {
    s.passes = TextIntValue(m_pView->GetFieldText(LineFixerField::kNumPasses));
    s.windowSize = TextIntValue(m_pView->GetFieldText(LineFixerField::kWindowSize));
    s.aduOffset = TextIntValue(m_pView->GetFieldText(LineFixerField::kADUOffset));
  }
  // Without a view the numbers keep their current values and the record is still saved.
  SaveLineFixerSettings(s);
}

void CLineFixerDlg::OnRefresh() {
  // Must come first, so that the record and file hold the typed numbers when the host is asked for
  // the preview.
  TakeFields();
  if (m_pHost) m_pHost->ShowLineFixedInViewer();
}

void CLineFixerDlg::OnRevert() {
  if (m_pHost) m_pHost->RevertViewer();
}

void CLineFixerDlg::OnMakeUnique() {
  m_bUnique = !m_bUnique;
  WritePerObservatoryFlag(kLineFixerSettingsFile, m_bUnique ? 1 : 0);
  UpdateControls();
}

void CLineFixerDlg::OnLoadDefaults() {
  InitLineFixerSettings(m_pSettings.get());
  UpdateControls();
}

void CLineFixerDlg::OnOK() {
  TakeFields();
  CloseWnd();
}

void CLineFixerDlg::EnableRefreshRevert(bool enabled) {
  if (m_pView) m_pView->SetRefreshRevertEnabled(enabled);
}
