// WndObsCodes, the observatory-code settings window (Settings > "Observatory Codes"): the address
// of the code-list page, its download with a count of the observatories it holds, and the copy of
// the list to the local orbit program.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/obs_codes_dlg.h"

class QLineEdit;
class QPushButton;

class WndObsCodes : public MyWindowController, public ObsCodesView {
  Q_OBJECT

 public:
  explicit WndObsCodes(std::string windowNibName);
  ~WndObsCodes() override;

  CObsCodesDlg* getDlgObsCodes() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // ObsCodesView.
  std::string GetAddressText() const override;
  void SetAddressText(const std::string& address) override;
  void EnableDownloadControls(bool enable) override;

  QLineEdit* txtObsCodes() const { return m_txtObsCodes; }
  QPushButton* btnDownload() const { return m_btnDownload; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCopyToFindOrb() const { return m_btnCopyToFindOrb; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<CObsCodesDlg> m_pDlg;
  QLineEdit* m_txtObsCodes = nullptr;
  QPushButton* m_btnDownload = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnCopyToFindOrb = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
