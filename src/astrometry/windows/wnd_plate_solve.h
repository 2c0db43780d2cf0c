// WndPlateSolve, the plate-solve window (Action > "Plate Solve Images", and Express's
// "Settings..."): the pixel-scale bounds, downsample factor, extraction mode, reference image and
// narrow search of the solve, its start and abort, and the removal of plate solutions.
#pragma once

#include <memory>
#include <string>

#include "astrometry/plate_solve_dlg.h"
#include "astrometry/plate_solve_host.h"
#include "astrometry/plate_solve_view.h"
#include "core/windows/my_window_controller.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class WndPlateSolve : public MyWindowController, public PlateSolveView {
  Q_OBJECT

 public:
  WndPlateSolve(std::string windowNibName, std::unique_ptr<PlateSolveHost> host);
  ~WndPlateSolve() override;

  CPlateSolveDlg* getDlgPlateSolve() const { return m_pDlgPlateSolve.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlateSolve.get()); }
  void doClose() override;

  // PlateSolveView.
  PLATE_SOLVE_FIELDS GetFields() const override;
  void ShowFields(const PLATE_SOLVE_FIELDS& fields) override;
  void ShowChecks(const PLATE_SOLVE_CHECKS& checks) override;
  void ShowRunning(bool running) override;
  bool StartReadsAbort() const override;
  void EnableRemove(bool enable) override;
  void ShowSettingsOnly(bool settingsOnly) override;
  void ShowAccountUsername(const std::string& username) override;
  SERVICE_ACCOUNT GetAccountFields() const override;

  QLineEdit* txtPixelScaleLowerBounds() const { return m_txtScaleLower; }
  QLineEdit* txtPixelScaleUpperBounds() const { return m_txtScaleUpper; }
  QLineEdit* txtSearchRadius() const { return m_txtSearchRadius; }
  QLineEdit* txtInput() const { return m_txtInput; }
  QLineEdit* txtUsername() const { return m_txtUsername; }
  QLineEdit* txtPassword() const { return m_txtPassword; }
  QComboBox* comboDownsample() const { return m_comboDownsample; }
  QComboBox* comboExtraction() const { return m_comboExtraction; }
  QComboBox* comboRefImg() const { return m_comboRefImg; }
  QCheckBox* chkOnlyFirst() const { return m_chkOnlyFirst; }
  QCheckBox* chkNarrow() const { return m_chkNarrow; }
  QCheckBox* chkFromHeader() const { return m_chkFromHeader; }
  QCheckBox* chkFromInput() const { return m_chkFromInput; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnClear() const { return m_btnClear; }
  QPushButton* btnRemove() const { return m_btnRemove; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // The settings controls that a run disables.
  void EnableControls(bool enable);

  std::unique_ptr<PlateSolveHost> m_pHost;
  std::unique_ptr<CPlateSolveDlg> m_pDlgPlateSolve;
  QLineEdit* m_txtScaleLower = nullptr;
  QLineEdit* m_txtScaleUpper = nullptr;
  QLineEdit* m_txtSearchRadius = nullptr;
  QLineEdit* m_txtInput = nullptr;
  QLineEdit* m_txtUsername = nullptr;
  QLineEdit* m_txtPassword = nullptr;
  QComboBox* m_comboDownsample = nullptr;
  QComboBox* m_comboExtraction = nullptr;
  QComboBox* m_comboRefImg = nullptr;
  QCheckBox* m_chkOnlyFirst = nullptr;
  QCheckBox* m_chkNarrow = nullptr;
  QCheckBox* m_chkFromHeader = nullptr;
  QCheckBox* m_chkFromInput = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QPushButton* m_btnStart = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnClear = nullptr;
  QPushButton* m_btnRemove = nullptr;
};
