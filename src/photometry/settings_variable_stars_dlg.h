// CSettingsVariableStarsDlg, the variable-star sources: VSX through VizieR, the offline Gaia file
// and its path, and the limiting magnitude, kept in "settings_variable_stars2.dat"; the window
// also shows the notes of the resources' "000_misc/notes_variable_stars.txt".
#pragma once

#include <optional>
#include <string>

#include "core/wnd.h"
#include "photometry/settings_variable_stars.h"

class VariableStarsHost;

// The window's side of the settings.
class SettingsVariableStarsView {
 public:
  virtual ~SettingsVariableStarsView() = default;
  // The three check boxes from the record; the path field and its browse button enabled with the
  // Gaia file, the limiting magnitude's field with its switch.
  virtual void UpdateControls(const SETTINGS_VARIABLE_STARS2& settings) = 0;
  virtual void ShowPath(const std::string& path) = 0;
  virtual std::string PathText() = 0;
  virtual void ShowLimitMag(const std::string& text) = 0;
  virtual std::string LimitMagText() = 0;
  virtual void ShowNotes(const std::string& text) = 0;
  virtual std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title) = 0;
};

class CSettingsVariableStarsDlg : public CWnd {
 public:
  explicit CSettingsVariableStarsDlg(VariableStarsHost* host) : m_host(host) {}

  // Reads the settings file and shows the record and the notes.
  void OnWindowLoaded(SettingsVariableStarsView* view);
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  void OnChkEnableOnline() { Toggle(&SETTINGS_VARIABLE_STARS2::online); }
  void OnChkEnableOfflineGaia() { Toggle(&SETTINGS_VARIABLE_STARS2::offlineGaia); }
  void OnChkLimitMag() { Toggle(&SETTINGS_VARIABLE_STARS2::useLimitMag); }
  void OnBrowse();
  // Checks the path and writes the settings, then closes the window; false (the window stays
  // open) without a Gaia path while the Gaia file is on.
  bool OnOK();
  void OnCancel();

  const SETTINGS_VARIABLE_STARS2& Settings() const { return m_settings; }

 private:
  void Toggle(bool SETTINGS_VARIABLE_STARS2::*flag);
  void TakePath(const std::string& path);

  VariableStarsHost* m_host;
  SettingsVariableStarsView* m_view = nullptr;
  SETTINGS_VARIABLE_STARS2 m_settings{};
};
