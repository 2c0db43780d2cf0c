// CProgressGenericDlg, the logic of the generic progress window: a bar with a "%i/%i" count and
// an abort button for long list operations of other tools. The controller drives it on the main
// thread from MSG_PROGRESS_GENERIC; workers poll IsAbortRequested.
#pragma once

#include <atomic>
#include <string>

#include "core/wnd.h"

// The window's controls as the logic sets them; main thread only.
class ProgressGenericView {
 public:
  virtual ~ProgressGenericView() = default;
  virtual void SetBarRange(int minimum, int maximum) = 0;
  virtual void SetBarValue(int value) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetTitle(const std::string& title) = 0;
};

class CProgressGenericDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controls (not owned), handed over before Init; null while there are none.
  void SetView(ProgressGenericView* view) { m_pView = view; }
  // The bar's minimum, maximum and value from the fields (window load).
  void Init();
  void SetMin(int minimum);
  void SetMax(int maximum);
  void SetTitle(const std::string& title);
  // The value, the bar and the text "value/maximum".
  void SetPos(int value);
  // SetPos with the larger of the current value and value.
  void RaisePos(int value);
  int GetPos() const { return m_iValue; }
  void SetAbort(bool abort) { m_bAbort = abort; }
  // Any thread.
  bool IsAbortRequested() const { return m_bAbort; }

 private:
  void ApplyRange();

  int m_iValue = 0;
  int m_iMax = 100;
  int m_iMin = 0;
  std::atomic<bool> m_bAbort{false};
  ProgressGenericView* m_pView = nullptr;
};
