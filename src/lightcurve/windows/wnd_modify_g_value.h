// WndModifyGValue, the light-curve window's Magnitude > Set custom G value... dialog; its logic is
// CModifyGValueDlg.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/modify_g_value_dlg.h"

// Makes one object both the window controller and the view its logic uses: the field's text passes
// through SetGText and GText. getDlg and Logic both expose the pointer held in m_pDlg, so they
// return null while it is empty.
class WndModifyGValue : public MyWindowController, public ModifyGValueView {
  Q_OBJECT

 public:
  WndModifyGValue(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host);
  ~WndModifyGValue() override;

  CModifyGValueDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void SetGText(const std::string& text) override;
  std::string GText() const override;

  QLineEdit* txtGValue() const { return _txtGValue; }
  QPushButton* btnSave() const { return _btnSave; }
  QPushButton* btnCancel() const { return _btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  // Members are destroyed in reverse order, so the host declared here outlives the logic below.
  std::unique_ptr<LightcurveDialogHost> m_pHost;
  std::unique_ptr<CModifyGValueDlg> m_pDlg;
  QPointer<QLineEdit> _txtGValue;
  QPointer<QPushButton> _btnCancel, _btnSave;
};
