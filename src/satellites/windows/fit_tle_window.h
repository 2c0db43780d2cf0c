// FitTLEWindow, the form the TLE evaluation and refinement windows share: the TLE to work on, a
// row of Start, the window's own button, Reset and Cancel (which closes the window), and the log.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "satellites/fit_tle_refine_dlg.h"

class FitTLEWindow : public MyWindowController, public FitTLETextView {
 public:
  FitTLEWindow(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~FitTLEWindow() override;

  // FitTLETextView.
  std::string GetInputTLE() const override;
  void SetInputTLE(const std::string& text) override;
  void AddLogLine(const std::string& text, bool stamp) override;
  void ClearLog() override;

  MyTextView* txtInput() const { return m_txtInput; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnReset() const { return m_btnReset; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  // Builds the form in the window with `ownTitle` on the second button, which it returns; Start,
  // that button and Reset call the matching action.
  QPushButton* buildForm(const char* ownTitle, std::function<void()> start, std::function<void()> own,
                         std::function<void()> reset);
  FitTLEHost* host() const { return m_pHost.get(); }

 private:
  std::unique_ptr<FitTLEHost> m_pHost;  // outlives the derived window's logic
  QPointer<MyTextView> m_txtInput, m_txtOutput;
  QPointer<QPushButton> m_btnStart, m_btnReset, m_btnCancel;
};
