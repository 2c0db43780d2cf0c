// The variable-star sources window's logic.
#include "photometry/settings_variable_stars_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "photometry/variable_stars_host.h"

// Edits a working copy of the variable-star source settings: loading the window fills the copy
// from the file, the switches and the path change only the copy, and OnOK alone writes it back.
// Cancelling just hides the window, and the next load of the window reads the file again.
void CSettingsVariableStarsDlg::OnWindowLoaded(SettingsVariableStarsView* view) {
  m_view = view;
  ReadSettingsVariableStars2(&m_settings);
  if (!m_view) return;
  m_view->ShowPath(m_settings.gaiaPath);
  m_view->ShowLimitMag(FormatText("%.1f", m_settings.limitMag));
  m_view->UpdateControls(m_settings);
  std::string path, notes;
  GetResourcePath("000_misc/notes_variable_stars.txt", path);
  if (!ReadTextFile(path, notes)) notes = "Could not open notes_variable_stars.txt";
  m_view->ShowNotes(notes);
}

void CSettingsVariableStarsDlg::Toggle(bool SETTINGS_VARIABLE_STARS2::*flag) {
  m_settings.*flag = !(m_settings.*flag);
  if (m_view) m_view->UpdateControls(m_settings);
}

void CSettingsVariableStarsDlg::TakePath(const std::string& path) {
  // One byte stays free for the terminator, so a path is cut at 4095 bytes. The whole buffer is
  // zeroed first, which leaves no tail of a longer earlier path in the record that is written to
  // disk.
  const size_t n = std::min(path.size(), sizeof m_settings.gaiaPath - 1);
  std::memset(m_settings.gaiaPath, 0, sizeof m_settings.gaiaPath);
  std::memcpy(m_settings.gaiaPath, path.data(), n);
}

void CSettingsVariableStarsDlg::OnBrowse() {
  if (!m_view) return;
  const std::optional<std::string> chosen = m_view->ChooseOpenFile("dat", "Catalog File");
  if (!chosen) return;
  TakePath(*chosen);
  m_view->ShowPath(m_settings.gaiaPath);
}

bool CSettingsVariableStarsDlg::OnOK() {
  // The field's text replaces whatever browsing stored, and must be taken before the test below so
  // that a typed path counts.
  if (m_view) TakePath(m_view->PathText());
  if (m_settings.gaiaPath[0] == '\0' && m_settings.offlineGaia) {
    MessageBox("Error", "Please specify path to Gaia variable star file", MessageBoxStyle::kCritical);
    return false;
  }
  if (m_view) m_settings.limitMag = std::atof(m_view->LimitMagText().c_str());
  WriteSettingsVariableStars2(m_settings);
  if (m_host) m_host->ShowWndSettingsVariableStars(false);
  return true;
}

void CSettingsVariableStarsDlg::OnCancel() {
  if (m_host) m_host->ShowWndSettingsVariableStars(false);
}
