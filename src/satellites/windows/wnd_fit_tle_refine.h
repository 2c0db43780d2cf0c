// WndFitTLERefine, the automatic TLE refinement window: the TLE to refine, Start, Copy, Reset,
// Cancel and the log, over a CFitTLERefineDlg made when the window loads and destroyed when it
// closes.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "satellites/fit_tle_refine_dlg.h"

class WndFitTLERefine : public MyWindowController, public FitTLETextView {
  Q_OBJECT

 public:
  WndFitTLERefine(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~WndFitTLERefine() override;

  CFitTLERefineDlg* getDlgFitTLERefine() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FitTLETextView.
  std::string GetInputTLE() const override;
  void SetInputTLE(const std::string& text) override;
  void AddLogLine(const std::string& text, bool stamp) override;
  void ClearLog() override;
  void EnableCopy(bool enable) override;

  MyTextView* txtInput() const { return m_txtInput; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnCopy() const { return m_btnCopy; }
  QPushButton* btnReset() const { return m_btnReset; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<FitTLEHost> m_pHost;
  std::unique_ptr<CFitTLERefineDlg> m_pDlg;
  QPointer<MyTextView> m_txtInput, m_txtOutput;
  QPointer<QPushButton> m_btnStart, m_btnCopy, m_btnReset, m_btnCancel;
};
