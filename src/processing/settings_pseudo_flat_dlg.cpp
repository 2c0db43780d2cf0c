// Pseudo-flat settings window logic.
#include "processing/settings_pseudo_flat_dlg.h"

#include <string>

#include "core/message_box.h"
#include "core/text_values.h"

CSettingsPseudoFlatDlg::CSettingsPseudoFlatDlg(SettingsPseudoFlatView* view)
    : m_pSettings(std::make_unique<SETTINGS_PSEUDO_FLAT>()), m_pView(view) {
  InitPseudoFlatSettings(m_pSettings.get());
}

void CSettingsPseudoFlatDlg::OnInitDialog() {
  // The load leaves the record alone when it fails, so the defaults must be set again here;
  // otherwise a second call could show earlier edits.
  InitPseudoFlatSettings(m_pSettings.get());
  LoadPseudoFlatSettings(m_pSettings.get());
  UpdateFields();
}

void CSettingsPseudoFlatDlg::UpdateFields() {
  if (m_pView) {
    const SETTINGS_PSEUDO_FLAT& s = *m_pSettings;
    m_pView->SetFieldText(PseudoFlatField::kWindowWidth, std::to_string(s.nWindowWidth));
    m_pView->SetFieldText(PseudoFlatField::kNumPasses, std::to_string(s.nNumPasses));
    m_pView->SetFieldText(PseudoFlatField::kOrderStatistic, std::to_string(s.nOrderStatistic));
    m_pView->SetFieldText(PseudoFlatField::kNewBkgndLevel, std::to_string(s.nNewBkgndLevel));
  }
  // Outside the null test because UpdateChecks makes its own.
  UpdateChecks();
}

void CSettingsPseudoFlatDlg::UpdateChecks() {
  if (!m_pView) return;
  const bool maintain = m_pSettings->bMaintainBkgnd == 1;
  // A flag of 1 gives (true, false, false); 0 gives (false, true, true), so the level field takes
  // input only when the level is to be set.
  m_pView->ShowChecks(maintain, m_pSettings->bMaintainBkgnd == 0, !maintain);
}

// Shared by both check boxes, so clicking the one already ticked moves the tick to the other. Only
// the checks are redrawn; numbers typed but not yet read stay in their fields.
void CSettingsPseudoFlatDlg::ToggleBkgndMode() {
  m_pSettings->bMaintainBkgnd = m_pSettings->bMaintainBkgnd ? 0 : 1;
  UpdateChecks();
}

void CSettingsPseudoFlatDlg::OnMaintainBkgndLevel() { ToggleBkgndMode(); }

void CSettingsPseudoFlatDlg::OnSetNewBkgndLevel() { ToggleBkgndMode(); }

void CSettingsPseudoFlatDlg::OnLoadDefaults() {
  InitPseudoFlatSettings(m_pSettings.get());
  UpdateFields();
}

bool CSettingsPseudoFlatDlg::OnOK() {
  struct Check {
    PseudoFlatField field;
    int32_t* value;
    int32_t low;
    int32_t high;
    const char* message;
  };
  SETTINGS_PSEUDO_FLAT& s = *m_pSettings;
  // Each row points into the live record. The row order decides which message appears when several
  // values are wrong.
  const Check checks[] = {
      {PseudoFlatField::kWindowWidth, &s.nWindowWidth, 1, 50, "Window width must be between 1 and 50"},
      {PseudoFlatField::kNumPasses, &s.nNumPasses, 1, 10, "Number of passes must be between 1 and 10"},
      {PseudoFlatField::kOrderStatistic, &s.nOrderStatistic, 0, 100, "Order statistic must be between 0 and 100"},
      {PseudoFlatField::kNewBkgndLevel, &s.nNewBkgndLevel, 0, 65535,
       "Desired background level must be between 0 and 65535"},
  };
  for (const Check& check : checks) {
    // The number enters the record before it is tested: a width of 60 is stored, fails 60 > 50 and
    // stays there, while the file keeps its old value. Without a view the values already in the
    // record are tested.
    if (m_pView) *check.value = TextIntValue(m_pView->GetFieldText(check.field));
    if (*check.value < check.low || *check.value > check.high) {
      MessageBox("Error", check.message, MessageBoxStyle::kCritical);
      return false;
    }
  }
  SavePseudoFlatSettings(s);
  CloseWnd();
  return true;
}
