// WndLCGraphSettings, the light-curve window's Graph > Settings window: title, shown elements,
// font and symbol sizes, curve, grid lines and fixed ranges and intervals with a live preview; its
// logic is CLCGraphSettingsDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lc_graph_settings_dlg.h"

// Connects the graph settings logic to a Qt window, being both the window's controller and the
// view that the logic writes to. Controls are addressed by enum value instead of by separate
// members, so one setter or accessor serves a whole kind of control. The logic exists from
// windowDidLoad until doClose; outside that span getDlgLCGraphSettings returns null.
class WndLCGraphSettings : public MyWindowController, public LcGraphSettingsView {
  Q_OBJECT

 public:
  WndLCGraphSettings(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host);
  ~WndLCGraphSettings() override;

  CLCGraphSettingsDlg* getDlgLCGraphSettings() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void SetPopup(LcGraphPopup popup, const std::vector<std::string>& items, int selected) override;
  void SetChecked(LcGraphCheck check, bool checked) override;
  void SetFieldText(LcGraphText field, const std::string& text) override;
  std::string FieldText(LcGraphText field) const override;
  void SetFieldEnabled(LcGraphText field, bool enabled) override;
  void SetTimeUnitName(const std::string& name) override;

  // The enum value is used as the index without a check, so the enumerators must run from 0 to
  // below the matching count constant. The slot is null until windowDidLoad has filled it.
  QAbstractButton* check(LcGraphCheck which) const { return _checks[static_cast<size_t>(which)]; }
  QComboBox* popup(LcGraphPopup which) const { return _popups[static_cast<size_t>(which)]; }
  QLineEdit* field(LcGraphText which) const { return _fields[static_cast<size_t>(which)]; }
  QLabel* txtTimeUnits() const { return _txtTimeUnits; }
  QPushButton* btnOK() const { return _btnOK; }
  QPushButton* btnCancel() const { return _btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  // The logic is built on a reference to this host, so the host must be declared first and thus
  // destroyed last.
  std::unique_ptr<LightcurveDialogHost> m_pHost;
  std::unique_ptr<CLCGraphSettingsDlg> m_pDlg;
  // Held as QAbstractButton because the array mixes check boxes with the two radio buttons for the
  // title.
  std::array<QPointer<QAbstractButton>, kLcGraphCheckCount> _checks;
  std::array<QPointer<QComboBox>, kLcGraphPopupCount> _popups;
  std::array<QPointer<QLineEdit>, kLcGraphTextCount> _fields;
  QPointer<QLabel> _txtTimeUnits;
  QPointer<QPushButton> _btnCancel, _btnOK;
};
