// CProgressResidualsDlg, the logic of the residuals progress window: a bar with a count while
// observations are analysed one by one, and Cancel, which only raises the abort flag and shows
// the aborting notice; the analysis polls the flag. Main thread, except IsAbortRequested.
#pragma once

#include <atomic>
#include <string>

#include "core/wnd.h"

class ProgressResidualsView {
 public:
  virtual ~ProgressResidualsView() = default;
  virtual void SetBarRange(int minimum, int maximum) = 0;
  virtual void SetBarValue(int value) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetAbortingVisible(bool visible) = 0;
};

class CProgressResidualsDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(ProgressResidualsView* view) { m_pView = view; }
  // Bar 0 of 1 at 0, the flag cleared (window load).
  void Init();
  // The flag; the aborting notice shows only while it is set.
  void SetAborting(bool aborting);
  // The window's Cancel.
  void OnCancel() { SetAborting(true); }
  // Bar 0 to count at min(index, count); text "%i/%i" with min(index, count) + 1 and count.
  void SetProgress(int index, int count);
  bool IsAbortRequested() const { return m_bAbort; }

 private:
  std::atomic<bool> m_bAbort{false};
  ProgressResidualsView* m_pView = nullptr;
};
