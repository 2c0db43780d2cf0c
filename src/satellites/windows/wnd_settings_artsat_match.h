// WndSettingsArtSatMatch, the satellite matching settings window: the three satellite sources as
// check boxes, the ST, Other and User tolerances as text fields with the buttons that copy one
// group's values into the other, and Defaults, Cancel and OK, over a CSettingsArtSatMatchDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/settings_artsat_match_dlg.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class WndSettingsArtSatMatch : public MyWindowController, public SettingsArtSatMatchView {
  Q_OBJECT

 public:
  explicit WndSettingsArtSatMatch(std::string windowNibName);
  ~WndSettingsArtSatMatch() override;

  CSettingsArtSatMatchDlg* getDlgSettingsArtSatMatch() const { return m_pDlgSettingsArtSatMatch.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsArtSatMatch.get()); }

  QLineEdit* field(ArtSatMatchField f) const { return m_fields[f]; }
  QCheckBox* chkMatchKnown() const { return m_chkMatchKnown; }
  QCheckBox* chkMatchCustom() const { return m_chkMatchCustom; }
  QCheckBox* chkMatchVantry() const { return m_chkMatchVantry; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnMakeSameST() const { return m_btnMakeSameST; }
  QPushButton* btnMakeSameOther() const { return m_btnMakeSameOther; }

  std::string GetFieldText(ArtSatMatchField f) override;
  void SetFieldText(ArtSatMatchField f, const std::string& text) override;
  void SetMatchChecks(bool known, bool custom, bool classified) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<CSettingsArtSatMatchDlg> m_pDlgSettingsArtSatMatch;
  QLineEdit* m_fields[kArtSatMatchFieldCount] = {};
  QPointer<QCheckBox> m_chkMatchKnown, m_chkMatchCustom, m_chkMatchVantry;
  QPointer<QPushButton> m_btnDefaults, m_btnCancel, m_btnOK, m_btnMakeSameST, m_btnMakeSameOther;
};
