// WndLightcurveLegendOptions, the light-curve legend's "More Options..." dialog; its logic is
// CLightcurveLegendOptionsDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lightcurve_legend_options_dlg.h"

// Joins the legend options logic to its Qt window, acting as the window's controller and as the
// view the logic fills. The logic lives from windowDidLoad to doClose, and getDlg returns null
// outside that span. The window owns the host and the logic, while the widgets belong to their Qt
// parent and are merely watched through QPointers.
class WndLightcurveLegendOptions : public MyWindowController, public LightcurveLegendOptionsView {
  Q_OBJECT

 public:
  WndLightcurveLegendOptions(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host);
  ~WndLightcurveLegendOptions() override;

  CLightcurveLegendOptionsDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void SetStyleTitles(const char* const* titles, int count, int selected) override;
  void SetChecks(bool includeSetNumber, bool includeUt) override;

  QComboBox* comboDefaultStyle() const { return _comboDefaultStyle; }
  QCheckBox* chkIncludeSetNum() const { return _chkIncludeSetNum; }
  QCheckBox* chkIncludeUT() const { return _chkIncludeUT; }
  QPushButton* btnDefaults() const { return _btnDefaults; }
  QPushButton* btnOK() const { return _btnOK; }
  QPushButton* btnCancel() const { return _btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  // Must stay above m_pDlg, which is built on a reference to this host and so has to be destroyed
  // before it.
  std::unique_ptr<LightcurveDialogHost> m_pHost;
  std::unique_ptr<CLightcurveLegendOptionsDlg> m_pDlg;
  QPointer<QComboBox> _comboDefaultStyle;
  QPointer<QCheckBox> _chkIncludeSetNum, _chkIncludeUT;
  QPointer<QPushButton> _btnDefaults, _btnCancel, _btnOK;
  // True while SetStyleTitles refills the combo box; the change handler ignores signals during
  // that time.
  bool m_bFilling = false;
};
