// CCOBSOptionsDlg, the logic of the COBS options window: the submission's endpoint and the choice
// between the installation's default token and the user's own.
#pragma once

#include <string>

#include "comets/settings_cobs_options.h"
#include "core/wnd.h"

// The window's controls as the logic sees them.
class COBSOptionsView {
 public:
  virtual ~COBSOptionsView() = default;
  virtual void SetChecks(bool defaultToken, bool customToken) = 0;
  virtual std::string GetURLText() const = 0;
  virtual void SetURLText(const std::string& text) = 0;
  virtual std::string GetTokenText() const = 0;
  virtual void SetTokenText(const std::string& text) = 0;
  virtual void EnableToken(bool enable) = 0;
  // Closes the window without further questions.
  virtual void CloseOptions() = 0;
};

class CCOBSOptionsDlg : public CWnd {
 public:
  explicit CCOBSOptionsDlg(COBSOptionsView* view) : m_pView(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the file and fills the controls.
  void OnInitDialog();
  void UpdateControls();
  void OnDefault();
  void OnCustom();
  // The defaults in the controls; nothing is saved until OK.
  void OnRestoreDefaults();
  // Takes the fields; saves and closes unless the URL is empty or not https, or the custom token
  // is chosen without one.
  void OnOK();
  void OnCancel() { m_pView->CloseOptions(); }

  const SETTINGS_COBS_OPTIONS& GetOptions() const { return m_options; }

 private:
  // The URL and token fields into the record.
  void TakeFields();

  COBSOptionsView* m_pView;
  SETTINGS_COBS_OPTIONS m_options{};
};
