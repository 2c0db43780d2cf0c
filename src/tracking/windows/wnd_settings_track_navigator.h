// WndSettingsTrackNavigator: the track navigator's five display and export boxes, each saved at
// once and handed to an open navigator; Defaults, OK, and Cancel restoring the opening values.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/settings_track_navigator_dlg.h"
#include "tracking/settings_track_navigator_host.h"

// Declares a settings window that owns its host and its dialog logic, and copies the dialog's
// state into its check boxes through showSettings. The dialog exists from windowDidLoad until
// doClose, and Logic refers to it in between. Tests of that pointer are what tell the handlers
// whether the window is still in use.
class WndSettingsTrackNavigator : public MyWindowController {
  Q_OBJECT

 public:
  WndSettingsTrackNavigator(std::string windowNibName, std::unique_ptr<SettingsTrackNavigatorHost> host);
  ~WndSettingsTrackNavigator() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CSettingsTrackNavigatorDlg* getDlgSettingsTrackNavigator() const { return m_pDlg.get(); }

  QCheckBox* btnHighlightConf() const { return m_btnHighlightConf; }
  QCheckBox* btnSortPA() const { return m_btnSortPA; }
  QCheckBox* btnIncFlux() const { return m_btnIncFlux; }
  QCheckBox* btnIncTrkEnd() const { return m_btnIncTrkEnd; }
  QCheckBox* btnApplyAutoRun() const { return m_btnApplyAutoRun; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void showSettings();

  // Must stay above the dialog, which holds a raw pointer to it: reverse destruction order then
  // removes the dialog first.
  std::unique_ptr<SettingsTrackNavigatorHost> m_pHost;
  std::unique_ptr<CSettingsTrackNavigatorDlg> m_pDlg;
  // The widgets belong to their Qt parent window. QPointer turns null by itself when that parent
  // deletes them.
  QPointer<QCheckBox> m_btnHighlightConf, m_btnSortPA, m_btnIncFlux, m_btnIncTrkEnd, m_btnApplyAutoRun;
  QPointer<QPushButton> m_btnDefaults, m_btnOK, m_btnCancel;
};
