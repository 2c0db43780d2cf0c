// WndSettingsMonitorQueue, the monitor queue's settings window: run mode (auto-run or a Lua script
// with its background flag), the small-dataset and split thresholds, the delay, defaults, OK and
// Cancel.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "automation/batch_windows_host.h"
#include "automation/settings_monitor_queue_dlg.h"
#include "automation/windows/run_mode_choice.h"
#include "core/windows/my_window_controller.h"

// Holds the controls and logic object for editing queue settings, and borrows the queue dialog
// from its host on OK. Controls and logic object are created in windowDidLoad; doClose destroys
// the logic object, so its accessor can return null while the window object still exists. Two
// kinds of refresh are kept separate: one rewrites the number fields, the other the choices and
// enabled states.
class WndSettingsMonitorQueue : public MyWindowController {
  Q_OBJECT

 public:
  WndSettingsMonitorQueue(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host);
  ~WndSettingsMonitorQueue() override;

  CSettingsMonitorQueueDlg* getDlgSettingsMonitorQueue() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // window() is called before the field is read and its result dropped; the controls exist only
  // once windowDidLoad has run.
  QCheckBox* chkIgnore() { window(); return m_chkIgnore; }
  QCheckBox* chkSplit() { window(); return m_chkSplit; }
  QCheckBox* chkBkgnd() { window(); return m_runMode.background; }
  QRadioButton* chkAutoRun() { window(); return m_runMode.autoRun; }
  QRadioButton* chkLua() { window(); return m_runMode.lua; }
  QLineEdit* txtDelayInSeconds() { window(); return m_txtDelayInSeconds; }
  QLineEdit* txtIgnoreCount() { window(); return m_txtIgnoreCount; }
  QLineEdit* txtSplitThreshold() { window(); return m_txtSplitThreshold; }
  QLineEdit* txtSplitSize() { window(); return m_txtSplitSize; }
  // Returns the shared run-mode path field, the one filled from luaScriptPath.
  QLineEdit* txtPathManifest() { window(); return m_runMode.path; }
  QPushButton* btnBrowseManifest() { window(); return m_runMode.browse; }
  QPushButton* btnLoadDefaults() { window(); return m_btnLoadDefaults; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

  void onOK();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  // Requires a live logic object, unlike refreshControls, which returns quietly without one.
  void showNumbers();
  void refreshControls();

  // May be null; onOK then closes the window directly.
  std::unique_ptr<BatchWindowsHost> m_pHost;
  std::unique_ptr<CSettingsMonitorQueueDlg> m_pDlg;
  RunModeChoice m_runMode;
  QPointer<QCheckBox> m_chkIgnore, m_chkSplit;
  QPointer<QLineEdit> m_txtDelayInSeconds, m_txtIgnoreCount, m_txtSplitThreshold, m_txtSplitSize;
  QPointer<QPushButton> m_btnLoadDefaults, m_btnOK, m_btnCancel;
};
