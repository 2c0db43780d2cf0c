// The satellite matching settings window's logic.
#include "satellites/settings_artsat_match_dlg.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Along-track times and position angles are shown with one decimal, the rest with two.
bool OneDecimalField(ArtSatMatchField field) {
  return field == kMatchAlongST || field == kMatchPAST || field == kMatchAlongOther || field == kMatchPAOther ||
         field == kMatchPAUser;
}

// Entry k of both lists names the same quantity, which the two copy methods rely on; reorder them
// together.
constexpr ArtSatMatchField kSTGroupFields[] = {kMatchDistST, kMatchAlongST, kMatchPAST, kMatchSpeedST};
constexpr ArtSatMatchField kOtherGroupFields[] = {kMatchDistOther, kMatchAlongOther, kMatchPAOther, kMatchSpeedOther};

}  // namespace

CSettingsArtSatMatchDlg::CSettingsArtSatMatchDlg() { SetArtSatMatchDefaults(&m_settings); }

double* CSettingsArtSatMatchDlg::FieldValue(ArtSatMatchField field) {
  SETTINGS_ARTSAT_MATCH& s = m_settings;
  // The order follows the enum, not the record, where speed comes before angle: kMatchPAST is 2
  // and must reach paST. A new field needs its entry at the same position.
  double* values[kArtSatMatchFieldCount] = {&s.distST,    &s.alongST,    &s.paST,    &s.speedST,  &s.distOther,
                                            &s.alongOther, &s.paOther,   &s.speedOther, &s.paUser, &s.speedUser};
  return values[field];
}

void CSettingsArtSatMatchDlg::Initialize() {
  // The result can be ignored because the record holds the defaults when the file is not taken.
  LoadArtSatMatchSettings(&m_settings);
  UpdateControls();
}

void CSettingsArtSatMatchDlg::UpdateControls() {
  if (m_pView == nullptr) return;
  for (int f = 0; f < kArtSatMatchFieldCount; ++f) {
    const auto field = static_cast<ArtSatMatchField>(f);
    char text[64];
    // The rounded text is what ReadControls later parses, so a stored 1.234 shown as 1.23 is saved
    // as 1.23 on OK.
    std::snprintf(text, sizeof text, OneDecimalField(field) ? "%.1f" : "%.2f", *FieldValue(field));
    m_pView->SetFieldText(field, text);
  }
  UpdateChecks();
}

// Tests the view itself because the toggles call it directly. They refresh only the check boxes,
// since UpdateControls would overwrite typed texts not yet read into the record.
void CSettingsArtSatMatchDlg::UpdateChecks() {
  if (m_pView != nullptr)
    m_pView->SetMatchChecks(m_settings.matchKnown != 0, m_settings.matchCustom != 0, m_settings.matchClassified != 0);
}

void CSettingsArtSatMatchDlg::ReadControls() {
  // Without a view the record keeps its values, and OnOK then saves them as they are.
  if (m_pView == nullptr) return;
  for (int f = 0; f < kArtSatMatchFieldCount; ++f) {
    const auto field = static_cast<ArtSatMatchField>(f);
    *FieldValue(field) = std::atof(m_pView->GetFieldText(field).c_str());
  }
}

void CSettingsArtSatMatchDlg::OnOK() {
  // Must come before the save, as typed texts reach the record only here.
  ReadControls();
  SaveArtSatMatchSettings(m_settings);
  CloseWnd();
}

void CSettingsArtSatMatchDlg::OnDefaults() {
  SetArtSatMatchDefaults(&m_settings);
  UpdateControls();
}

void CSettingsArtSatMatchDlg::ToggleMatchKnown() {
  m_settings.matchKnown = m_settings.matchKnown ? 0 : 1;
  UpdateChecks();
}

void CSettingsArtSatMatchDlg::ToggleMatchCustom() {
  m_settings.matchCustom = m_settings.matchCustom ? 0 : 1;
  UpdateChecks();
}

void CSettingsArtSatMatchDlg::ToggleMatchClassified() {
  m_settings.matchClassified = m_settings.matchClassified ? 0 : 1;
  UpdateChecks();
}

void CSettingsArtSatMatchDlg::MakeSameST() {
  if (m_pView == nullptr) return;
  // Copies the texts as typed, so edits not yet read are carried over without parsing or rounding.
  // The user-track fields stay as they are.
  for (int k = 0; k < 4; ++k) m_pView->SetFieldText(kSTGroupFields[k], m_pView->GetFieldText(kOtherGroupFields[k]));
}

void CSettingsArtSatMatchDlg::MakeSameOther() {
  if (m_pView == nullptr) return;
  for (int k = 0; k < 4; ++k) m_pView->SetFieldText(kOtherGroupFields[k], m_pView->GetFieldText(kSTGroupFields[k]));
}
