// WndTimeInfo, the details sheet of an observatory profile: where the time stamp lies in the
// exposure, its offset, the declared timing rms and uncertainty, the camera's gain and noise, the
// pixel-value overrides and the precision of the reported fields. It edits a working copy of the
// profile and ends with 1 (Finished, the values passed) or 0 (Cancel).
#pragma once

#include <string>

#include "core/observatory_settings_host.h"
#include "core/windows/my_window_controller.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WndTimeInfo : public MyWindowController, public ObservatoryInfoSheet {
  Q_OBJECT

 public:
  explicit WndTimeInfo(std::string windowNibName);
  ~WndTimeInfo() override;

  // ObservatoryInfoSheet.
  void applyObsInfo(const OBSERVATORY_INFO& info) override;
  const OBSERVATORY_INFO& getObsInfo() const override { return m_settings; }

  // The controls show the working record; with fillTexts the nine texts are rewritten too,
  // otherwise they keep what the user typed.
  void updateControls(bool fillTexts);
  // Reads the texts into the working record, in order; a negative rms or uncertainty of the time
  // is refused with an error box (the values read before it stay stored).
  bool validateInput();
  void onFinished();
  void onCancel();

  QRadioButton* chkBeginning() const { return m_chkBeginning; }
  QRadioButton* chkMiddle() const { return m_chkMiddle; }
  QRadioButton* chkEnd() const { return m_chkEnd; }
  QCheckBox* chkOffset() const { return m_chkOffset; }
  QLineEdit* txtOffset() const { return m_txtOffset; }
  QCheckBox* chkRMSTime() const { return m_chkRMSTime; }
  QLineEdit* txtRMSTime() const { return m_txtRMSTime; }
  QCheckBox* chkUncTime() const { return m_chkUncTime; }
  QLineEdit* txtUncTime() const { return m_txtUncTime; }
  QLineEdit* txtGain() const { return m_txtGain; }
  QLineEdit* txtReadout() const { return m_txtReadout; }
  QLineEdit* txtThermal() const { return m_txtThermal; }
  QCheckBox* chkApplyQFactor() const { return m_chkApplyQFactor; }
  QLineEdit* txtQFactor() const { return m_txtQFactor; }
  QCheckBox* chkOverrideBScale() const { return m_chkOverrideBScale; }
  QLineEdit* txtBScale() const { return m_txtBScale; }
  QCheckBox* chkOverrideBZero() const { return m_chkOverrideBZero; }
  QLineEdit* txtBZero() const { return m_txtBZero; }
  QComboBox* comboPrecisionTimestamp() const { return m_comboPrecisionTimestamp; }
  QComboBox* comboPrecisionPosition() const { return m_comboPrecisionPosition; }
  QComboBox* comboPrecisionMagnitude() const { return m_comboPrecisionMagnitude; }
  QComboBox* comboCameraType() const { return m_comboCameraType; }
  QPushButton* btnFinished() const { return m_btnFinished; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void onRadioDateObsReference(int reference);
  // Flips one switch of the record and shows it.
  void onToggle(bool OBSERVATORY_INFO::*flag);

  OBSERVATORY_INFO m_settings;
  QRadioButton* m_chkBeginning = nullptr;
  QRadioButton* m_chkMiddle = nullptr;
  QRadioButton* m_chkEnd = nullptr;
  QCheckBox* m_chkOffset = nullptr;
  QLineEdit* m_txtOffset = nullptr;
  QCheckBox* m_chkRMSTime = nullptr;
  QLineEdit* m_txtRMSTime = nullptr;
  QCheckBox* m_chkUncTime = nullptr;
  QLineEdit* m_txtUncTime = nullptr;
  QLineEdit* m_txtGain = nullptr;
  QLineEdit* m_txtReadout = nullptr;
  QLineEdit* m_txtThermal = nullptr;
  QCheckBox* m_chkApplyQFactor = nullptr;
  QLineEdit* m_txtQFactor = nullptr;
  QCheckBox* m_chkOverrideBScale = nullptr;
  QLineEdit* m_txtBScale = nullptr;
  QCheckBox* m_chkOverrideBZero = nullptr;
  QLineEdit* m_txtBZero = nullptr;
  QComboBox* m_comboPrecisionTimestamp = nullptr;
  QComboBox* m_comboPrecisionPosition = nullptr;
  QComboBox* m_comboPrecisionMagnitude = nullptr;
  QComboBox* m_comboCameraType = nullptr;
  QPushButton* m_btnFinished = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
