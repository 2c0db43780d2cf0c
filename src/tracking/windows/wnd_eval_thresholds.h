// WndEvalThresholds, the threshold-evaluation settings window: the width, SNR, sensitivity and
// granularity ranges of a sweep, the injected motion, the width unit and magnitude boxes, and
// five slots with labels that Load, Save and Start read and write.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/eval_thresholds_dlg.h"
#include "tracking/eval_thresholds_host.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class WndEvalThresholds : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndEvalThresholds(std::string windowNibName, std::unique_ptr<EvalThresholdsHost> host = nullptr);
  ~WndEvalThresholds() override;

  CEvalThresholdsDlg* getDlgEvalThresholds() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  void onChkFWHM_Arcseconds();
  void onChkFWHM_Pixels();
  void onChkMag();
  void onChkSlot(int slot);
  void onLoad();
  void onSave();
  void onStart();

  // Field k in reading order (FWHM start .. injected PA).
  QLineEdit* field(size_t k) const { return m_fields.at(k); }
  QLineEdit* txtNumTargetsPerLoop() const { return m_txtNumTargetsPerLoop; }
  QLineEdit* txtSlotLabel() const { return m_txtSlotLabel; }
  QCheckBox* chkFWHM_Arcseconds() const { return m_chkFWHM_Arcseconds; }
  QCheckBox* chkFWHM_Pixels() const { return m_chkFWHM_Pixels; }
  QCheckBox* chkMag() const { return m_chkMag; }
  QCheckBox* chkSlot(int slot) const { return m_chkSlots.at(static_cast<size_t>(slot)); }
  QPushButton* btnLoad() const { return m_btnLoad; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnStart() const { return m_btnStart; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void SettingsToControls();
  void UpdateChecks();
  void UpdateSlotLabel();
  CEvalThresholdsDlg::FieldTexts FieldTexts() const;

  std::unique_ptr<EvalThresholdsHost> m_pHost;  // may be null
  std::unique_ptr<CEvalThresholdsDlg> m_pDlg;
  std::array<QLineEdit*, 14> m_fields{};
  QLineEdit* m_txtNumTargetsPerLoop = nullptr;
  QLineEdit* m_txtSlotLabel = nullptr;
  QCheckBox* m_chkFWHM_Arcseconds = nullptr;
  QCheckBox* m_chkFWHM_Pixels = nullptr;
  QCheckBox* m_chkMag = nullptr;
  std::array<QCheckBox*, kEvalSlotCount> m_chkSlots{};
  QPushButton* m_btnLoad = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnStart = nullptr;
};
