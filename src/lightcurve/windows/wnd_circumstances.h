// WndCircumstances, the light-curve window's File > Obs. Circumstances: a text view with the table
// of its logic CCircumstancesDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/circumstances_dlg.h"

// Joins the window controller and the view interface in one object, so the logic can write its
// table through SetTableText without knowing the text widget.
class WndCircumstances : public MyWindowController, public CircumstancesView {
  Q_OBJECT

 public:
  WndCircumstances(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host);
  ~WndCircumstances() override;

  CCircumstancesDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void SetTableText(const std::string& text) override;
  // Null until windowDidLoad has made the view.
  MyTextView* txtCircumstances() const { return _txtCircumstances; }

 protected:
  void windowDidLoad() override;

 private:
  // Declared before m_pDlg, so it is destroyed after the logic that was built on it.
  std::unique_ptr<LightcurveDialogHost> m_pHost;
  std::unique_ptr<CCircumstancesDlg> m_pDlg;
  QPointer<MyTextView> _txtCircumstances;
};
