// CProgressComputeConfidenceDlg, the logic of the confidence progress window: "Track n/m" over a
// bar and a Cancel button whose request reaches the grading run that shows the window.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/wnd.h"

// The window's controls as the logic sets them; main thread only.
class ProgressComputeConfidenceView {
 public:
  virtual ~ProgressComputeConfidenceView() = default;
  virtual void SetBarRange(int minimum, int maximum) = 0;
  virtual void SetBarValue(int value) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
};

class CProgressComputeConfidenceDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controls (not owned), handed over before InitProgress; null while there are none.
  void SetView(ProgressComputeConfidenceView* view) { m_pView = view; }
  // Window load: the bar from 0 to 100 at 0.
  void InitProgress();
  // From any thread: waits until the main thread shows "Track cur/num" with the bar from 0 to num
  // at cur - 1. The caller keeps this object alive until the call returns.
  void UpdateProgress(int cur, int num);
  // The same on the main thread.
  void ShowProgress(int cur, int num);

  // The run's cancel flag, which outlives this window while workers still read it. A request made
  // before the flag arrives is passed on to it.
  void AttachCancelFlag(std::shared_ptr<std::atomic<bool>> flag);
  // The Cancel button and the closing of the window.
  void RequestCancel();
  bool IsCancelRequested() const { return m_pCancel->load(); }

 private:
  ProgressComputeConfidenceView* m_pView = nullptr;
  std::shared_ptr<std::atomic<bool>> m_pCancel = std::make_shared<std::atomic<bool>>(false);
};
