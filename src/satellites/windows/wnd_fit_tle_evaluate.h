// WndFitTLEEvaluate, the TLE fit evaluation window: the TLE to evaluate, Start, Find Time Offset,
// Reset, Cancel and the log, over a CFitTLEEvaluateDlg made when the window loads and destroyed
// when it closes.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "satellites/fit_tle_evaluate_dlg.h"
#include "satellites/windows/fit_tle_window.h"

class WndFitTLEEvaluate : public FitTLEWindow {
  Q_OBJECT

 public:
  WndFitTLEEvaluate(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~WndFitTLEEvaluate() override;

  CFitTLEEvaluateDlg* getDlgFitTLEEvaluate() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QPushButton* btnFindTimeOffset() const { return m_btnFindTimeOffset; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CFitTLEEvaluateDlg> m_pDlg;
  QPointer<QPushButton> m_btnFindTimeOffset;
};
