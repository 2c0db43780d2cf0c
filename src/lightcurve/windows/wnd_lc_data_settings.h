// WndLCDataSettings, the light-curve window's Data > Settings dialog: outlier exclusion and sample
// combining with a live preview; its logic is CLCDataSettingsDlg.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lc_data_settings_dlg.h"

// Gives the data settings logic its Qt window. The logic writes the field texts and check marks
// and reads the texts back through LcDataSettingsView, so it needs no knowledge of the widgets.
// The window owns both the host and the logic; the accessors hand out plain pointers that stay
// owned here. The controls are held in QPointers, which turn null by themselves once Qt has
// deleted the widget.
class WndLCDataSettings : public MyWindowController, public LcDataSettingsView {
  Q_OBJECT

 public:
  WndLCDataSettings(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host);
  ~WndLCDataSettings() override;

  CLCDataSettingsDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void SetFieldText(LcDataField field, const std::string& text) override;
  std::string FieldText(LcDataField field) const override;
  void SetChecks(bool excludeOutliers, bool combineSamples) override;

  QLineEdit* field(LcDataField field) const;
  QCheckBox* chkExcludeOutliers() const { return _chkExcludeOutliers; }
  QCheckBox* chkCombineSamples() const { return _chkCombineSamples; }
  QPushButton* btnOK() const { return _btnOK; }
  QPushButton* btnCancel() const { return _btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  // Declared before m_pDlg: members are destroyed in reverse order, so the host is still there
  // while the logic goes.
  std::unique_ptr<LightcurveDialogHost> m_pHost;
  std::unique_ptr<CLCDataSettingsDlg> m_pDlg;
  QPointer<QCheckBox> _chkExcludeOutliers, _chkCombineSamples;
  QPointer<QLineEdit> _txtOutlier, _txtCombine, _txtMaxDiff;
  QPointer<QPushButton> _btnCancel, _btnOK;
  bool m_bFilling = false;
};
