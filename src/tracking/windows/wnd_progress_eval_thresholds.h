// WndProgressEvalThresholds, the threshold-evaluation progress window: a bar, a text line and an
// Abort button that stops the sweep.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/eval_thresholds_host.h"
#include "tracking/progress_eval_thresholds_dlg.h"

// Declares a progress window that also serves as the view of its own dialog logic. The bar range,
// bar value and text arrive through the ProgressEvalThresholdsView overrides. The window owns both
// the logic object and the host, and hands out plain pointers to its widgets, which start as null.
class QLabel;
class QProgressBar;
class QPushButton;

class WndProgressEvalThresholds : public MyWindowController, public ProgressEvalThresholdsView {
  Q_OBJECT

 public:
  explicit WndProgressEvalThresholds(std::string windowNibName, std::unique_ptr<EvalThresholdsHost> host = nullptr);
  ~WndProgressEvalThresholds() override;

  CProgressEvalThresholdsDlg* getDlgProgressEvalThresholds() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void onAbort();

  void SetBarRange(int minimum, int maximum) override;
  void SetBarValue(int value) override;
  void SetProgressText(const std::string& text) override;

  QProgressBar* progress() const { return m_progress; }
  QLabel* txtProgress() const { return m_txtProgress; }
  QPushButton* btnAbort() const { return m_btnAbort; }

 protected:
  void windowDidLoad() override;

 private:
  // Declared before the dialog on purpose: members are destroyed in reverse order, so the host is
  // still there while the dialog is being destroyed.
  std::unique_ptr<EvalThresholdsHost> m_pHost;
  std::unique_ptr<CProgressEvalThresholdsDlg> m_pDlg;
  QProgressBar* m_progress = nullptr;
  QLabel* m_txtProgress = nullptr;
  QPushButton* m_btnAbort = nullptr;
};
