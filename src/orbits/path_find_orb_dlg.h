// The logic of the orbit-program settings window: online or local mode, the program's path, the
// diagnostic, and OK, which refuses local mode without a path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/service_account_file.h"
#include "core/wnd.h"
#include "orbits/find_orb_diagnostic.h"
#include "orbits/settings_find_orb.h"

// The window's controls as the logic sees them. Called on the main thread only.
class FindOrbSettingsView : public FindOrbTestOutput {
 public:
  virtual std::string GetPathText() const = 0;
  virtual void SetPathText(const std::string& path) = 0;
  // The two mode boxes; the path field and the browse button are enabled in local mode only.
  virtual void ShowMode(bool online, bool local) = 0;
  virtual void ClearOutput() = 0;
  // Lets the user choose any file; no value when cancelled.
  virtual std::optional<std::string> ChooseProgramFile() = 0;
  // The computation service's account: the stored user name is shown, the password never.
  virtual void ShowAccountUsername(const std::string& username) = 0;
  virtual SERVICE_ACCOUNT GetAccountFields() const = 0;
};

class CPathFindOrbDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CPathFindOrbDlg(FindOrbSettingsView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the stored settings into the controls.
  void OnInitDialog();
  void UpdateControls();
  void OnOnline();
  void OnLocal();
  void OnBrowse();
  void OnClear();
  // Runs the diagnostic on the path in the field, without saving it.
  void OnDiagnostic();
  // Saves the settings and the account fields and closes; false, with an error alert and the window
  // left open, in local mode without a path, with a user name but no password, or when a file cannot
  // be written.
  bool OnOK();
  void OnCancel();

  const SETTINGS_FIND_ORB& GetSettings() const { return m_settings; }

 private:
  void TakePathFromField();

  SETTINGS_FIND_ORB m_settings;
  FindOrbSettingsView* m_pView = nullptr;
};
