// The dataset navigator settings window's logic.
#include "automation/settings_dataset_navigator_dlg.h"

#include <algorithm>
#include <iterator>

#include "automation/dataset_navigator_dlg.h"

// Edits a private settings record and passes it to the navigator if one is open. A toggle hands
// over the unsaved record as a preview, while saving and cancelling pass null, which ends the
// preview.
CSettingsDatasetNavigatorDlg::CSettingsDatasetNavigatorDlg(SettingsDatasetNavigatorHost* host) : m_pHost(host) {}

void CSettingsDatasetNavigatorDlg::ToggleDisplayButtons() {
  m_settings.displayButtons = !m_settings.displayButtons;
  if (CDatasetNavigatorDlg* navigator = m_pHost->GetDatasetNavigator()) navigator->ApplyDisplaySettings(&m_settings);
}

bool CSettingsDatasetNavigatorDlg::Save(const std::string& archivePath) {
  // Clearing the whole array first supplies the terminator, since copy() adds none; a path of 5000
  // bytes is cut to 4095.
  std::fill(std::begin(m_settings.archivePath), std::end(m_settings.archivePath), '\0');
  archivePath.copy(m_settings.archivePath, std::min(archivePath.size(), sizeof m_settings.archivePath - 1));
  const bool ok = SaveDN2Settings(m_settings);
  if (CDatasetNavigatorDlg* navigator = m_pHost->GetDatasetNavigator()) navigator->ApplyDisplaySettings(nullptr);
  return ok;
}

void CSettingsDatasetNavigatorDlg::Cancel() {
  if (CDatasetNavigatorDlg* navigator = m_pHost->GetDatasetNavigator()) navigator->ApplyDisplaySettings(nullptr);
}
