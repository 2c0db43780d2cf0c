// WndAlignImages, the alignment settings window: interpolation, matching mode, the downsample and
// distortion controls of star matching, the per-observatory check, and OK, Save Settings, Defaults
// and Cancel over CAlignImagesDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/align_images_dlg.h"
#include "processing/align_images_host.h"

// Declares a settings window that owns its logic object and the host behind it, and exposes its
// controls and their handlers publicly. The control pointers and the logic are null until
// windowDidLoad has run, so callers of the accessors must expect null before that. The handlers
// can be called directly, without a click.
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class WndAlignImages : public MyWindowController {
  Q_OBJECT

 public:
  // Takes ownership of the host; without one, the logic is created with a null host pointer.
  explicit WndAlignImages(std::string windowNibName, std::unique_ptr<AlignImagesHost> host = nullptr);
  ~WndAlignImages() override;

  CAlignImagesDlg* getDlgAlignImages() const { return m_pDlg.get(); }
  // Wraps the same pointer as getDlgAlignImages, hence null before loading.
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The actions of the controls.
  void onOK();
  void onCancel();
  void onSaveSettings();
  void onDefaults();
  void onSelendokComboInterpolation();
  void onSelendokComboDownsample();
  void onSelendokComboInternalMode();
  void onChkDistCorr();
  void onChkMakeUnique();

  QComboBox* comboInterpolation() const { return m_comboInterpolation; }
  QComboBox* comboMode() const { return m_comboMode; }
  QComboBox* comboDownsample() const { return m_comboDownsample; }
  QLabel* txtDownsample1() const { return m_txtDownsample1; }
  QLabel* txtDownsample2() const { return m_txtDownsample2; }
  QCheckBox* chkDistCorr() const { return m_chkDistCorr; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnSaveSettings() const { return m_btnSaveSettings; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // Shows the logic's record in the controls.
  void FillControls();
  // Needs the logic to exist; enables the star-match controls and sets the distortion check from
  // it.
  void UpdateStarMatchControls();
  void Finish(CAlignImagesDlg::Outcome outcome);

  // Declared before m_pDlg so that it is destroyed after it, because the logic keeps working on
  // this host through a raw pointer.
  std::unique_ptr<AlignImagesHost> m_pHost;
  std::unique_ptr<CAlignImagesDlg> m_pDlg;
  // The controls are children of the window, and Qt deletes them with it; these pointers do not
  // own them.
  QComboBox* m_comboInterpolation = nullptr;
  QComboBox* m_comboMode = nullptr;
  QComboBox* m_comboDownsample = nullptr;
  QLabel* m_txtDownsample1 = nullptr;
  QLabel* m_txtDownsample2 = nullptr;
  QCheckBox* m_chkDistCorr = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnSaveSettings = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
