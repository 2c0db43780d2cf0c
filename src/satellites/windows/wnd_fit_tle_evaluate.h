// WndFitTLEEvaluate, the TLE fit evaluation window: the TLE to evaluate, Start, Find Time Offset,
// Reset, Cancel and the log, over a CFitTLEEvaluateDlg made when the window loads and destroyed
// when it closes.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "satellites/fit_tle_evaluate_dlg.h"

class WndFitTLEEvaluate : public MyWindowController, public FitTLETextView {
  Q_OBJECT

 public:
  WndFitTLEEvaluate(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~WndFitTLEEvaluate() override;

  CFitTLEEvaluateDlg* getDlgFitTLEEvaluate() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FitTLETextView.
  std::string GetInputTLE() const override;
  void SetInputTLE(const std::string& text) override;
  void AddLogLine(const std::string& text, bool stamp) override;
  void ClearLog() override;

  MyTextView* txtInput() const { return m_txtInput; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnFindTimeOffset() const { return m_btnFindTimeOffset; }
  QPushButton* btnReset() const { return m_btnReset; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<FitTLEHost> m_pHost;
  std::unique_ptr<CFitTLEEvaluateDlg> m_pDlg;
  QPointer<MyTextView> m_txtInput, m_txtOutput;
  QPointer<QPushButton> m_btnStart, m_btnFindTimeOffset, m_btnReset, m_btnCancel;
};
