// WndFitTLERefine, the automatic TLE refinement window: the TLE to refine, Start, Copy, Reset,
// Cancel and the log, over a CFitTLERefineDlg made when the window loads and destroyed when it
// closes.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "satellites/fit_tle_refine_dlg.h"
#include "satellites/windows/fit_tle_window.h"

class WndFitTLERefine : public FitTLEWindow {
  Q_OBJECT

 public:
  WndFitTLERefine(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~WndFitTLERefine() override;

  CFitTLERefineDlg* getDlgFitTLERefine() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void EnableCopy(bool enable) override;

  QPushButton* btnCopy() const { return m_btnCopy; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CFitTLERefineDlg> m_pDlg;
  QPointer<QPushButton> m_btnCopy;
};
