// WndConfigTrackerFast, the modal Z.A.Z.O. settings window shown before an interactive Z.A.Z.O.
// run: speed window, position-angle window, Standard or Maximum preset and the per-observatory
// choice of the settings file. OK saves the settings and ends the modal run with 1; Cancel or any
// other close ends it with 0.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/config_tracker_fast_dlg.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WndConfigTrackerFast : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndConfigTrackerFast(std::string windowNibName);
  ~WndConfigTrackerFast() override;

  CConfigTrackerFastDlg* getDlgConfigTrackerFast() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The actions of the controls.
  void onLimitSpeed();
  void onLimitPA();
  void onStandard();
  void onMaximum();
  void onMakeUnique();
  void onOK();
  void onCancel();

  QCheckBox* chkLimitSpeed() const { return m_chkLimitSpeed; }
  QCheckBox* chkLimitPA() const { return m_chkLimitPA; }
  QLineEdit* txtSpeedStart() const { return m_txtSpeedStart; }
  QLineEdit* txtSpeedStop() const { return m_txtSpeedStop; }
  QLineEdit* txtPAStart() const { return m_txtPAStart; }
  QLineEdit* txtPAStop() const { return m_txtPAStop; }
  QRadioButton* btnStandard() const { return m_btnStandard; }
  QRadioButton* btnMaximum() const { return m_btnMaximum; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void UpdateControls();

  std::unique_ptr<CConfigTrackerFastDlg> m_pDlg;

  QCheckBox* m_chkLimitSpeed = nullptr;
  QCheckBox* m_chkLimitPA = nullptr;
  QLineEdit* m_txtSpeedStart = nullptr;
  QLineEdit* m_txtSpeedStop = nullptr;
  QLineEdit* m_txtPAStart = nullptr;
  QLineEdit* m_txtPAStop = nullptr;
  QRadioButton* m_btnStandard = nullptr;
  QRadioButton* m_btnMaximum = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
