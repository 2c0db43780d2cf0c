// WndSettingsBatchMode, the batch settings window: auto-run or a Lua script (with its path and
// background flag), the auto-run settings button, OK and Cancel.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "automation/batch_windows_host.h"
#include "automation/settings_batch_mode_dlg.h"
#include "core/windows/my_window_controller.h"

class WndSettingsBatchMode : public MyWindowController {
  Q_OBJECT

 public:
  WndSettingsBatchMode(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host);
  ~WndSettingsBatchMode() override;

  CSettingsBatchModeDlg* getDlgSettingsBatchMode() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  QRadioButton* chkAutoRun() { window(); return m_chkAutoRun; }
  QRadioButton* chkLua() { window(); return m_chkLua; }
  QCheckBox* chkBkgnd() { window(); return m_chkBkgnd; }
  QLineEdit* txtPathLua() { window(); return m_txtPathLua; }
  QPushButton* btnBrowseLua() { window(); return m_btnBrowseLua; }
  QPushButton* btnSettingsAutoRun() { window(); return m_btnSettingsAutoRun; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  void refreshControls();

  std::unique_ptr<BatchWindowsHost> m_pHost;
  std::unique_ptr<CSettingsBatchModeDlg> m_pDlg;
  QPointer<QRadioButton> m_chkAutoRun, m_chkLua;
  QPointer<QCheckBox> m_chkBkgnd;
  QPointer<QLineEdit> m_txtPathLua;
  QPointer<QPushButton> m_btnBrowseLua, m_btnSettingsAutoRun, m_btnOK, m_btnCancel;
};
