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
#include "automation/windows/run_mode_choice.h"
#include "core/windows/my_window_controller.h"

// Pairs a run-mode control group with a logic object that holds the settings being edited. The
// controls and the logic object are both created in windowDidLoad, and doClose destroys the logic
// object again. Control accessors go through window() before they read a field, whereas the logic
// accessors return the plain pointer, which is null outside that span.
class WndSettingsBatchMode : public MyWindowController {
  Q_OBJECT

 public:
  WndSettingsBatchMode(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host);
  ~WndSettingsBatchMode() override;

  CSettingsBatchModeDlg* getDlgSettingsBatchMode() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The result of window() is discarded; the call is there to precede the read, since the field is
  // only filled by windowDidLoad.
  QRadioButton* chkAutoRun() { window(); return m_runMode.autoRun; }
  QRadioButton* chkLua() { window(); return m_runMode.lua; }
  QCheckBox* chkBkgnd() { window(); return m_runMode.background; }
  QLineEdit* txtPathLua() { window(); return m_runMode.path; }
  QPushButton* btnBrowseLua() { window(); return m_runMode.browse; }
  QPushButton* btnSettingsAutoRun() { window(); return m_runMode.autoRunSettings; }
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
  RunModeChoice m_runMode;
  // QPointer turns null when Qt deletes the button with its parent, so it never dangles.
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
