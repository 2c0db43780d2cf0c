// WndSettingsPseudoFlat, the pseudo-flat settings window, opened by the calibration window as its
// child: the moving window's width, passes and order statistic, and keep or set the background.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/settings_pseudo_flat_dlg.h"

// Declares a window controller that doubles as the view of the CSettingsPseudoFlatDlg it owns. The
// logic addresses the text boxes by PseudoFlatField and sets the two check boxes and the level
// box's enabled state in one call, so it needs no Qt types. The logic exists from windowDidLoad
// until doClose.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndSettingsPseudoFlat : public MyWindowController, public SettingsPseudoFlatView {
  Q_OBJECT

 public:
  explicit WndSettingsPseudoFlat(std::string windowNibName);
  ~WndSettingsPseudoFlat() override;

  // Null before loading and again after doClose, so don't keep the pointer across a close.
  CSettingsPseudoFlatDlg* getDlgSettingsPseudoFlat() const { return m_pDlgSettingsPseudoFlat.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsPseudoFlat.get()); }
  // Overridden to destroy the logic ahead of the base class's own closing.
  void doClose() override;

  // SettingsPseudoFlatView.
  std::string GetFieldText(PseudoFlatField field) const override;
  void SetFieldText(PseudoFlatField field, const std::string& text) override;
  void ShowChecks(bool maintainBkgnd, bool setNewBkgnd, bool levelEnabled) override;

  QLineEdit* txtWindowWidth() const { return m_txtWindowWidth; }
  QLineEdit* txtNumPasses() const { return m_txtNumPasses; }
  QLineEdit* txtOrderStatistic() const { return m_txtOrderStatistic; }
  QLineEdit* txtNewBkgndLevel() const { return m_txtNewBkgndLevel; }
  QCheckBox* chkMaintainBkgnd() const { return m_chkMaintainBkgnd; }
  QCheckBox* chkSetNewBkgnd() const { return m_chkSetNewBkgnd; }
  QPushButton* btnLoadDefaults() const { return m_btnLoadDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // Single mapping from field to text box, used by both text accessors; extend it together with
  // PseudoFlatField.
  QLineEdit* Field(PseudoFlatField field) const;

  std::unique_ptr<CSettingsPseudoFlatDlg> m_pDlgSettingsPseudoFlat;
  // Null until BuildControls; afterwards owned by the window as their Qt parent.
  QLineEdit* m_txtWindowWidth = nullptr;
  QLineEdit* m_txtNumPasses = nullptr;
  QLineEdit* m_txtOrderStatistic = nullptr;
  QLineEdit* m_txtNewBkgndLevel = nullptr;
  QCheckBox* m_chkMaintainBkgnd = nullptr;
  QCheckBox* m_chkSetNewBkgnd = nullptr;
  QPushButton* m_btnLoadDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
