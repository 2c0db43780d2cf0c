// The track navigator settings window's logic.
#include "tracking/settings_track_navigator_dlg.h"

#include "tracking/settings_track_navigator_host.h"

namespace {

// Edits a working record box by box and pushes each change out through Commit, which writes the
// file before the host hears of it. OnLoad has to run first, since OnCancel restores the opening
// record it fills.
uint8_t* Field(SETTINGS_TRACK_NAVIGATOR& s, CSettingsTrackNavigatorDlg::Box box) {
  using Box = CSettingsTrackNavigatorDlg::Box;
  switch (box) {
    case Box::kHighlightConfidence: return &s.highlightConfidence;
    case Box::kSortPA: return &s.plainPASort;
    case Box::kIncludeFlux: return &s.includeFlux;
    case Box::kIncludeTrackEnd: return &s.includeTrackEnd;
    case Box::kApplyInAutoRun: return &s.applyInAutoRun;
  }
  return nullptr;
}

}  // namespace

void CSettingsTrackNavigatorDlg::OnLoad() {
  LoadSettingsTrackNavigator(m_saved);
  LoadSettingsTrackNavigator(m_settings);
}

bool CSettingsTrackNavigatorDlg::IsChecked(Box box) const {
  const bool on = *Field(const_cast<SETTINGS_TRACK_NAVIGATOR&>(m_settings), box) != 0;
  // A plainPASort of 0 shows as checked; OnBox inverts the same way, so checking the box stores 0.
  return box == Box::kSortPA ? !on : on;
}

void CSettingsTrackNavigatorDlg::OnBox(Box box, bool checked) {
  *Field(m_settings, box) = (box == Box::kSortPA ? !checked : checked) ? 1 : 0;
  // The other three boxes concern CSV export, so they need no table rebuild.
  Commit(box == Box::kHighlightConfidence || box == Box::kSortPA);
}

void CSettingsTrackNavigatorDlg::OnDefaults() {
  InitSettingsTrackNavigator(m_settings);
  Commit(true);
}

void CSettingsTrackNavigatorDlg::OnOK() { Commit(true); }

void CSettingsTrackNavigatorDlg::OnCancel() {
  // The file already holds the edits, so the opening record is written over them.
  m_settings = m_saved;
  Commit(true);
}

void CSettingsTrackNavigatorDlg::Commit(bool rebuildTable) {
  SaveSettingsTrackNavigator(m_settings);
  if (m_pHost != nullptr) m_pHost->ApplyToNavigator(m_settings, rebuildTable);
}
