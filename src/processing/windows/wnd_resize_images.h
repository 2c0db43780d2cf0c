// WndResizeImages, the resize settings window: desired size (pixels or percent), binning, the
// subset grid, the four border crops, the per-observatory check, and OK, Save Settings, Defaults
// and Cancel over CResizeImagesDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/resize_images_dlg.h"
#include "processing/resize_images_dlg_host.h"

// Declares the window that sits between Qt controls and a CResizeImagesDlg holding the resize
// record. Private helpers move data in both directions: FillControls and ShowUnit from the record
// to the controls, FieldTexts from the text boxes to the logic. The public actions are what the
// control signals call, and they can also be called directly. Host and logic are owned here.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class WndResizeImages : public MyWindowController {
  Q_OBJECT

 public:
  // The host may be left out; the logic is then created with a null host pointer.
  explicit WndResizeImages(std::string windowNibName, std::unique_ptr<ResizeImagesDlgHost> host = nullptr);
  ~WndResizeImages() override;

  // Null until windowDidLoad has created the logic.
  CResizeImagesDlg* getDlgResizeImages() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The actions of the controls.
  void onOK();
  void onSaveSettings();
  void onCancel();
  void onLoadDefaults();
  void onComboBinning();
  void onHorzDivisions();
  void onVertDivisions();
  void onChkMakeUnique();
  void onUnitPixels();
  void onUnitPercent();

  QLineEdit* txtDesiredWidth() const { return m_txtDesiredWidth; }
  QLineEdit* txtDesiredHeight() const { return m_txtDesiredHeight; }
  QComboBox* comboBinning() const { return m_comboBinning; }
  QComboBox* comboHorzDivisions() const { return m_comboHorzDivisions; }
  QComboBox* comboVertDivisions() const { return m_comboVertDivisions; }
  QLineEdit* txtCropTop() const { return m_txtCropTop; }
  QLineEdit* txtCropRight() const { return m_txtCropRight; }
  QLineEdit* txtCropBottom() const { return m_txtCropBottom; }
  QLineEdit* txtCropLeft() const { return m_txtCropLeft; }
  QCheckBox* chkUnitPixels() const { return m_chkUnitPixels; }
  QCheckBox* chkUnitPercent() const { return m_chkUnitPercent; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnSaveSettings() const { return m_btnSaveSettings; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  // Creates the controls and the logic, in that order; before it runs the control accessors return
  // null.
  void windowDidLoad() override;

 private:
  void BuildControls();
  // Shows the logic's record in the controls.
  void FillControls();
  // Sets the Pixels and Percent boxes as opposites from the record's one flag; requires the logic
  // to exist.
  void ShowUnit();
  // A snapshot of the six text boxes, unparsed; combos and check boxes are not part of it.
  ResizeFieldTexts FieldTexts() const;
  void Finish(CResizeImagesDlg::Outcome outcome);

  // Declared before m_pDlg, which holds a raw pointer to it, so that on destruction the logic goes
  // first.
  std::unique_ptr<ResizeImagesDlgHost> m_pHost;
  std::unique_ptr<CResizeImagesDlg> m_pDlg;
  // The controls are created with the window as their Qt parent, which deletes them; these
  // pointers do not own them.
  QLineEdit* m_txtDesiredWidth = nullptr;
  QLineEdit* m_txtDesiredHeight = nullptr;
  QComboBox* m_comboBinning = nullptr;
  QComboBox* m_comboHorzDivisions = nullptr;
  QComboBox* m_comboVertDivisions = nullptr;
  QLineEdit* m_txtCropTop = nullptr;
  QLineEdit* m_txtCropRight = nullptr;
  QLineEdit* m_txtCropBottom = nullptr;
  QLineEdit* m_txtCropLeft = nullptr;
  QCheckBox* m_chkUnitPixels = nullptr;
  QCheckBox* m_chkUnitPercent = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnSaveSettings = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
