// WndObservatoryInfo, the site sheet of an observatory profile: code and its status, name, site
// position with hemispheres, telescope and label, checked when Next is pressed. It edits a working
// copy of the profile and ends with 1 (Next, the check passed) or 0 (Cancel).
#pragma once

#include <memory>
#include <string>

#include "core/observatory_settings_host.h"
#include "core/windows/my_window_controller.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WndObservatoryInfo : public MyWindowController, public ObservatoryInfoSheet {
  Q_OBJECT

 public:
  WndObservatoryInfo(std::string windowNibName, std::unique_ptr<ObservatorySettingsHost> host);
  ~WndObservatoryInfo() override;

  // ObservatoryInfoSheet.
  void applyObsInfo(const OBSERVATORY_INFO& info) override;
  const OBSERVATORY_INFO& getObsInfo() const override { return m_info; }

  // Next: the fields checked into the working record; the sheet ends with 1 when they pass.
  void onNext();
  void onCancel();
  // A code-status button was pressed.
  void onObsCode();
  void onLongitude();
  void onLatitude();
  // The site of the code in the code field fills name, position and hemispheres.
  void onApplyFromMPCCode();

  QLineEdit* txtObsCode() const { return m_txtObsCode; }
  QLabel* lblObsCode() const { return m_lblObsCode; }
  QPushButton* btnObsCode() const { return m_btnObsCode; }
  QRadioButton* chkCodeAlreadyHave() const { return m_chkCodeAlreadyHave; }
  QRadioButton* chkCodeApplying() const { return m_chkCodeApplying; }
  QRadioButton* chkCodeTemporary() const { return m_chkCodeTemporary; }
  QLineEdit* txtObsName() const { return m_txtObsName; }
  QLineEdit* txtLon() const { return m_txtLon; }
  QLineEdit* txtLat() const { return m_txtLat; }
  QLineEdit* txtHeight() const { return m_txtHeight; }
  QRadioButton* chkWest() const { return m_chkWest; }
  QRadioButton* chkEast() const { return m_chkEast; }
  QRadioButton* chkNorth() const { return m_chkNorth; }
  QRadioButton* chkSouth() const { return m_chkSouth; }
  QLineEdit* txtDesign() const { return m_txtDesign; }
  QLineEdit* txtAperture() const { return m_txtAperture; }
  QLineEdit* txtFocalRatio() const { return m_txtFocalRatio; }
  QLineEdit* txtObsLabel() const { return m_txtObsLabel; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnNext() const { return m_btnNext; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // The controls show the working record.
  void updateControls();
  void updateObsCode();
  void updateHemispheres();

  std::unique_ptr<ObservatorySettingsHost> m_pHost;
  OBSERVATORY_INFO m_info;
  QLineEdit* m_txtObsCode = nullptr;
  QLabel* m_lblObsCode = nullptr;
  QPushButton* m_btnObsCode = nullptr;
  QRadioButton* m_chkCodeAlreadyHave = nullptr;
  QRadioButton* m_chkCodeApplying = nullptr;
  QRadioButton* m_chkCodeTemporary = nullptr;
  QLineEdit* m_txtObsName = nullptr;
  QLabel* m_lblObsName = nullptr;
  QLineEdit* m_txtLon = nullptr;
  QLabel* m_lblLon = nullptr;
  QLineEdit* m_txtLat = nullptr;
  QLabel* m_lblLat = nullptr;
  QLineEdit* m_txtHeight = nullptr;
  QLabel* m_lblHeight = nullptr;
  QRadioButton* m_chkWest = nullptr;
  QRadioButton* m_chkEast = nullptr;
  QRadioButton* m_chkNorth = nullptr;
  QRadioButton* m_chkSouth = nullptr;
  QLineEdit* m_txtDesign = nullptr;
  QLineEdit* m_txtAperture = nullptr;
  QLineEdit* m_txtFocalRatio = nullptr;
  QLineEdit* m_txtObsLabel = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnNext = nullptr;
};
