// WndCometICQSettings, the ICQ report settings window: the observer's codes with the four
// reference-list combos, the calibration choice, the report options, the per-observatory switch and
// the download of fresh lists, over a CCometICQSettingsDlg made when the window loads and destroyed
// when it closes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comets/comet_icq_settings_dlg.h"
#include "core/windows/my_window_controller.h"

class WndCometICQSettings : public MyWindowController, public CometICQSettingsView {
  Q_OBJECT

 public:
  explicit WndCometICQSettings(std::string windowNibName);
  ~WndCometICQSettings() override;

  CCometICQSettingsDlg* getDlgCometICQSettings() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // CometICQSettingsView.
  std::string GetFieldText(ICQField field) const override;
  void SetFieldText(ICQField field, const std::string& text) override;
  void SetListItems(ICQListKind list, const std::vector<std::string>& titles, int selected) override;
  void SetCalibrationItems(const std::vector<std::string>& titles, int selected) override;
  void SetCheck(ICQCheck check, bool on) override;

  QLineEdit* field(ICQField field) const { return m_fields.at(field); }
  QComboBox* comboList(ICQListKind list) const { return m_lists.at(list); }
  QComboBox* comboCalibration() const { return m_comboCalibration; }
  QCheckBox* check(ICQCheck check) const { return m_checks.at(check); }
  QPushButton* btnCheckICQ() const { return m_btnCheckICQ; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CCometICQSettingsDlg> m_pDlg;
  std::map<ICQField, QLineEdit*> m_fields;
  std::map<ICQListKind, QComboBox*> m_lists;
  std::map<ICQCheck, QCheckBox*> m_checks;
  QComboBox* m_comboCalibration = nullptr;
  QPushButton* m_btnCheckICQ = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
