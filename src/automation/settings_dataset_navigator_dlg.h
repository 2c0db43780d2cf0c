// CSettingsDatasetNavigatorDlg, the logic of the dataset navigator's settings window: its own copy of
// SETTINGS_DN2, the flag switches, the button-row preview on the open navigator, Save and Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "automation/settings_dn2.h"
#include "core/wnd.h"

class CDatasetNavigatorDlg;

// The open navigator, if any; the controller answers.
class SettingsDatasetNavigatorHost {
 public:
  virtual ~SettingsDatasetNavigatorHost() = default;
  virtual CDatasetNavigatorDlg* GetDatasetNavigator() = 0;
};

class CSettingsDatasetNavigatorDlg : public CWnd {
 public:
  explicit CSettingsDatasetNavigatorDlg(SettingsDatasetNavigatorHost* host);
  void HandleMessage(int, int64_t, int64_t) override {}

  void Load() { LoadDN2Settings(&m_settings); }
  const SETTINGS_DN2& Settings() const { return m_settings; }
  void ToggleOverrideObservatory() { m_settings.overrideObservatory = !m_settings.overrideObservatory; }
  void ToggleUseTargetName() { m_settings.useTargetName = !m_settings.useTargetName; }
  void ToggleIncludeParent() { m_settings.includeParent = !m_settings.includeParent; }
  // Flips the flag and shows the open navigator's button row accordingly at once.
  void ToggleDisplayButtons();
  // Stores the archive folder and the record; the navigator re-reads its display settings.
  bool Save(const std::string& archivePath);
  // Nothing stored; the navigator re-reads its display settings, undoing a preview.
  void Cancel();

 private:
  SettingsDatasetNavigatorHost* m_pHost;  // not owned
  SETTINGS_DN2 m_settings = DefaultDN2Settings();
};
