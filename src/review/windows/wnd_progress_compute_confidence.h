// WndProgressComputeConfidence, the confidence progress window: "Track n/m" over a bar and a
// Cancel button. Cancel and the user's closing of the window both cancel the grading run.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/progress_compute_confidence_dlg.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndProgressComputeConfidence : public MyWindowController, public ProgressComputeConfidenceView {
  Q_OBJECT

 public:
  explicit WndProgressComputeConfidence(std::string windowNibName);
  ~WndProgressComputeConfidence() override;

  CProgressComputeConfidenceDlg* getDlgProgressComputeConfidence() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void onCancel();

  void SetBarRange(int minimum, int maximum) override;
  void SetBarValue(int value) override;
  void SetProgressText(const std::string& text) override;

  QProgressBar* progress() const { return m_progress; }
  QLabel* txtProgress() const { return m_txtProgress; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  // The window's close event cancels the run before the window goes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<CProgressComputeConfidenceDlg> m_pDlg;
  QProgressBar* m_progress = nullptr;
  QLabel* m_txtProgress = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
