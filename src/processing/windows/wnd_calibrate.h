// WndCalibrate, the calibration settings window: the bias, dark and flat groups (one ticked box per
// mode, path and Browse), the corrections, the per-observatory box and the buttons, over
// CCalibrateDlg. The pseudo-flat settings window opens as its child and closes with it.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/calibrate_dlg.h"

// Declares a window that is its own logic's view: the class derives from both MyWindowController
// and CalibrateView, so the logic can fill and read the controls without knowing any widget.
// Paths, scale and offset cross that interface as plain text, while the rest of the display
// arrives in one CALIBRATE_CONTROLS record. The window owns both the host and the logic object,
// and the logic exists only while the window is loaded. Code that wants the logic should therefore
// ask for it each time and test the result for null.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndCalibrate : public MyWindowController, public CalibrateView {
  Q_OBJECT

 public:
  // The host is taken as a unique_ptr by value, so ownership passes to the window and the caller's
  // pointer is empty afterwards.
  WndCalibrate(std::string windowNibName, std::unique_ptr<CalibrateHost> host);
  ~WndCalibrate() override;

  // Null before the window has loaded and after it closed.
  CCalibrateDlg* getDlgCalibrate() const { return m_pDlgCalibrate.get(); }
  // Wraps whatever the pointer holds at the moment of the call, null included, so the result
  // describes the current state and should not be kept across a close.
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgCalibrate.get()); }
  // Also closes the pseudo-flat settings window opened from here.
  void doClose() override;
  // Opens (or re-creates) the pseudo-flat settings window as this window's child.
  void showWndSettingsPseudoFlat();

  // CalibrateView.
  void ShowControls(const CALIBRATE_CONTROLS& controls) override;
  // The frame argument says which path is meant, so one getter and one setter serve the three path
  // fields.
  std::string GetPathText(CalibrateFrame frame) const override;
  void SetPathText(CalibrateFrame frame, const std::string& text) override;
  // Returns the text as typed, not a number. Whoever converts it has to deal with empty or
  // non-numeric input.
  std::string GetScaleText() const override;
  void SetScaleText(const std::string& text) override;
  std::string GetOffsetText() const override;
  void SetOffsetText(const std::string& text) override;
  // The returned string is the whole answer: the signature has no separate flag for a choice the
  // user cancelled.
  std::string ChooseFitsFile() override;
  std::string ChooseFolder() override;
  void ShowPseudoFlatSettings() override { showWndSettingsPseudoFlat(); }

  // These accessors are const but hand out modifiable widgets, so a caller can change the window
  // through them. They return null until the control has been assigned.
  QCheckBox* chkSkipBias() const { return m_chkSkipBias; }
  QCheckBox* chkApplyBias() const { return m_chkApplyBias; }
  QLineEdit* txtPathBias() const { return m_txtPathBias; }
  QPushButton* btnBrowseBias() const { return m_btnBrowseBias; }
  QCheckBox* chkSkipDark() const { return m_chkSkipDark; }
  QCheckBox* chkApplyDark() const { return m_chkApplyDark; }
  QCheckBox* chkAutoSelectDark() const { return m_chkAutoSelectDark; }
  QLineEdit* txtPathDark() const { return m_txtPathDark; }
  QPushButton* btnBrowseDark() const { return m_btnBrowseDark; }
  QCheckBox* chkCalibrateDark() const { return m_chkCalibrateDark; }
  QCheckBox* chkOptimizeDark() const { return m_chkOptimizeDark; }
  QCheckBox* chkSkipFlat() const { return m_chkSkipFlat; }
  QCheckBox* chkApplyFlat() const { return m_chkApplyFlat; }
  QCheckBox* chkAutoSelectFlat() const { return m_chkAutoSelectFlat; }
  QLineEdit* txtPathFlat() const { return m_txtPathFlat; }
  QPushButton* btnBrowseFlat() const { return m_btnBrowseFlat; }
  QCheckBox* chkCalibrateFlat() const { return m_chkCalibrateFlat; }
  QCheckBox* chkApplyPseudo() const { return m_chkApplyPseudo; }
  QPushButton* btnSettingsPseudo() const { return m_btnSettingsPseudo; }
  QCheckBox* chkNormalize() const { return m_chkNormalize; }
  QCheckBox* chkFix() const { return m_chkFix; }
  QCheckBox* chkFixLines() const { return m_chkFixLines; }
  QPushButton* btnSettingsFixLines() const { return m_btnSettingsFixLines; }
  QCheckBox* chkInvertPixels() const { return m_chkInvertPixels; }
  QCheckBox* chkScale() const { return m_chkScale; }
  QLineEdit* txtScale() const { return m_txtScale; }
  QCheckBox* chkOffset() const { return m_chkOffset; }
  QLineEdit* txtOffset() const { return m_txtOffset; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // Const because it only looks up a member. The field it returns can still be changed, which lets
  // the const getter and the non-const setter share it.
  QLineEdit* PathField(CalibrateFrame frame) const;

  // Keep the host declared before the logic. Members are destroyed in reverse order, so the logic
  // goes first and the host is still alive during its destructor.
  std::unique_ptr<CalibrateHost> m_pHost;
  std::unique_ptr<CCalibrateDlg> m_pDlgCalibrate;
  // Plain pointers, here and below: they neither delete their widget nor turn null when it is
  // destroyed. The null defaults make a control that is not built yet detectable.
  QCheckBox *m_chkSkipBias = nullptr, *m_chkApplyBias = nullptr;
  QLineEdit* m_txtPathBias = nullptr;
  QPushButton* m_btnBrowseBias = nullptr;
  QCheckBox *m_chkSkipDark = nullptr, *m_chkApplyDark = nullptr, *m_chkAutoSelectDark = nullptr;
  QLineEdit* m_txtPathDark = nullptr;
  QPushButton* m_btnBrowseDark = nullptr;
  QCheckBox *m_chkCalibrateDark = nullptr, *m_chkOptimizeDark = nullptr;
  QCheckBox *m_chkSkipFlat = nullptr, *m_chkApplyFlat = nullptr, *m_chkAutoSelectFlat = nullptr;
  QLineEdit* m_txtPathFlat = nullptr;
  QPushButton* m_btnBrowseFlat = nullptr;
  QCheckBox* m_chkCalibrateFlat = nullptr;
  QCheckBox* m_chkApplyPseudo = nullptr;
  QPushButton* m_btnSettingsPseudo = nullptr;
  QCheckBox *m_chkNormalize = nullptr, *m_chkFix = nullptr, *m_chkFixLines = nullptr;
  QPushButton* m_btnSettingsFixLines = nullptr;
  QCheckBox* m_chkInvertPixels = nullptr;
  QCheckBox* m_chkScale = nullptr;
  QLineEdit* m_txtScale = nullptr;
  QCheckBox* m_chkOffset = nullptr;
  QLineEdit* m_txtOffset = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QPushButton *m_btnDefaults = nullptr, *m_btnSave = nullptr, *m_btnCancel = nullptr, *m_btnOK = nullptr;
};
