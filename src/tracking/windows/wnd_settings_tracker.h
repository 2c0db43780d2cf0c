// WndSettingsTracker, the tracker settings window (Settings > "Tracker"): the maximum track
// count, the run time-out, the minimum movement and the automatic steps after a run.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/settings_tracker_dlg.h"
#include "tracking/settings_tracker_host.h"
#include "tracking/settings_tracker_view.h"

// Declares the tracker settings window, which is a window controller and the SettingsTrackerView
// of its dialog logic at the same time. The dialog talks to the widgets through the three view
// methods, and the widgets reach the dialog through click handlers. The window owns the dialog and
// the host, while the widgets belong to the Qt window they are created in.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndSettingsTracker : public MyWindowController, public SettingsTrackerView {
  Q_OBJECT

 public:
  WndSettingsTracker(std::string windowNibName, std::unique_ptr<SettingsTrackerHost> host);
  ~WndSettingsTracker() override;

  // Null until windowDidLoad has made the dialog, and null again after doClose.
  CSettingsTrackerDlg* getDlgSettingsTracker() const { return m_pDlgSettingsTracker.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsTracker.get()); }
  void doClose() override;

  // SettingsTrackerView.
  TRACKER_SETTINGS_FIELDS GetFields() const override;
  void ShowFields(const TRACKER_SETTINGS_FIELDS& fields) override;
  void ShowChecks(const TRACKER_SETTINGS_CHECKS& checks) override;

  QLineEdit* txtMaxTracks() const { return m_txtMaxTracks; }
  QLineEdit* txtAutoTimeout() const { return m_txtAutoTimeout; }
  QLineEdit* txtMinMovement() const { return m_txtMinMovement; }
  QCheckBox* chkAutoKnownObjects() const { return m_chkAutoKnownObjects; }
  QCheckBox* chkAutoComputeConfidence() const { return m_chkAutoComputeConfidence; }
  QCheckBox* chkAutoSave() const { return m_chkAutoSave; }
  QCheckBox* chkRequire11Images() const { return m_chkRequire11Images; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  // Called once from windowDidLoad, before the dialog is created; it sets the widget pointers
  // below.
  void BuildControls();

  // Keep this above the dialog, which uses it through a raw pointer: members are destroyed from
  // the last to the first.
  std::unique_ptr<SettingsTrackerHost> m_pHost;
  std::unique_ptr<CSettingsTrackerDlg> m_pDlgSettingsTracker;
  // These plain pointers do not own anything. They are null until BuildControls runs, and the Qt
  // parent deletes the widgets.
  QLineEdit* m_txtMaxTracks = nullptr;
  QLineEdit* m_txtAutoTimeout = nullptr;
  QLineEdit* m_txtMinMovement = nullptr;
  QCheckBox* m_chkAutoKnownObjects = nullptr;
  QCheckBox* m_chkAutoComputeConfidence = nullptr;
  QCheckBox* m_chkAutoSave = nullptr;
  QCheckBox* m_chkRequire11Images = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
