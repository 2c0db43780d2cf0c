// WndEvalImages, the image-evaluation settings window: the seven threshold fields, the five check
// boxes and OK, Save, Restore Defaults and Cancel over CEvalImagesDlg.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/eval_images_dlg.h"
#include "processing/eval_images_dlg_host.h"

// Pairs a settings window with the logic object it owns: the window holds the Qt widgets,
// CEvalImagesDlg holds the state behind them. FillFields and FillChecks move values towards the
// widgets, and FieldTexts gathers the typed texts for the way back. The widget arrays are indexed
// by the same enums that name the settings, so enum order and array order must agree.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndEvalImages : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndEvalImages(std::string windowNibName, std::unique_ptr<EvalImagesDlgHost> host = nullptr);
  ~WndEvalImages() override;

  CEvalImagesDlg* getDlgEvalImages() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  void onOK();
  void onSaveSettings();
  void onRestoreDefaults();
  void onCancel();
  void onToggle(EvalImagesCheck check);

  // The enum value is used directly as an index with no bounds check, so it must stay below
  // kEvalImagesFieldCount. The slot is null until a widget has been stored in it.
  QLineEdit* field(EvalImagesField f) const { return m_fields[static_cast<size_t>(f)]; }
  QCheckBox* check(EvalImagesCheck c) const { return m_checks[static_cast<size_t>(c)]; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void FillFields();
  // Ticks and enabled states of the five boxes from the record.
  void FillChecks();
  CEvalImagesDlg::FieldTexts FieldTexts() const;

  // Declared before m_pDlg, so it is destroyed after it.
  std::unique_ptr<EvalImagesDlgHost> m_pHost;
  std::unique_ptr<CEvalImagesDlg> m_pDlg;
  std::array<QLineEdit*, kEvalImagesFieldCount> m_fields{};
  std::array<QCheckBox*, kEvalImagesCheckCount> m_checks{};
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
