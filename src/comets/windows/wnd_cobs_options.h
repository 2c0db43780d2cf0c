// WndCOBSOptions, the COBS options window: the endpoint, the token choice and the user's token
// (masked) over a CCOBSOptionsDlg, created when the window loads and destroyed when it closes.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "comets/cobs_options_dlg.h"
#include "core/windows/my_window_controller.h"

// Serves both as the window's controller and as the view that its logic object works through. The
// logic is owned here and holds a pointer back to this object, so it must not outlive the window.
// The widget pointers are filled in by windowDidLoad, which must run before the view methods are
// called.
class WndCOBSOptions : public MyWindowController, public COBSOptionsView {
  Q_OBJECT

 public:
  explicit WndCOBSOptions(std::string windowNibName);
  ~WndCOBSOptions() override;

  // Null until the window has loaded and again after doClose, so callers must test the result.
  CCOBSOptionsDlg* getDlgCOBSOptions() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // COBSOptionsView.
  void SetChecks(bool defaultToken, bool customToken) override;
  std::string GetURLText() const override;
  void SetURLText(const std::string& text) override;
  std::string GetTokenText() const override;
  void SetTokenText(const std::string& text) override;
  void EnableToken(bool enable) override;
  void CloseOptions() override { requestClose(); }

  QCheckBox* chkDefault() const { return m_chkDefault; }
  QCheckBox* chkCustom() const { return m_chkCustom; }
  QLineEdit* txtURL() const { return m_txtURL; }
  QLineEdit* txtToken() const { return m_txtToken; }
  QPushButton* btnRestoreDefaults() const { return m_btnRestore; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CCOBSOptionsDlg> m_pDlg;
  // These pointers do not own their widgets. They stay null until windowDidLoad, and the accessors
  // above return them unchecked.
  QCheckBox* m_chkDefault = nullptr;
  QCheckBox* m_chkCustom = nullptr;
  QLineEdit* m_txtURL = nullptr;
  QLineEdit* m_txtToken = nullptr;
  QPushButton* m_btnRestore = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
