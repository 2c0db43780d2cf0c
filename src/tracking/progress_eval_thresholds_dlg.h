// CProgressEvalThresholdsDlg, the logic of the threshold-evaluation progress window: a bar from 0
// to 100, a text line and an Abort button. Abort asks the sweep to stop and shows "Aborting...";
// from then on the window ignores further progress.
#pragma once

#include <functional>
#include <string>

#include "core/wnd.h"

// The window's controls as the logic sets them; main thread only.
class ProgressEvalThresholdsView {
 public:
  virtual ~ProgressEvalThresholdsView() = default;
  virtual void SetBarRange(int minimum, int maximum) = 0;
  virtual void SetBarValue(int value) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
};

class CProgressEvalThresholdsDlg : public CWnd {
 public:
  using AbortFn = std::function<void()>;

  // abort stops the sweep (the engine's abort request); may be empty.
  explicit CProgressEvalThresholdsDlg(AbortFn abort = {}) : m_abort(std::move(abort)) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controls (not owned), handed over before InitProgress.
  void SetView(ProgressEvalThresholdsView* view) { m_pView = view; }
  // Window load: the bar from 0 to 100 at 0.
  void InitProgress();
  // Ignored once aborted.
  void SetText(const std::string& text);
  void SetValue(int percent);
  // The Abort button.
  void OnAbort();
  bool IsAborted() const { return m_bAborted; }
  const std::string& GetText() const { return m_szText; }
  int GetValue() const { return m_nValue; }

 private:
  AbortFn m_abort;
  ProgressEvalThresholdsView* m_pView = nullptr;
  bool m_bAborted = false;
  std::string m_szText;
  int m_nValue = 0;
};
