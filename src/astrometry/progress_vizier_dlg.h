// CProgressVizierDlg, the logic of the VizieR download window: one line of progress text and a
// Cancel button whose request reaches the running download.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/wnd.h"

// The window's text field as the logic sets it; main thread only.
class ProgressVizierView {
 public:
  virtual ~ProgressVizierView() = default;
  virtual void SetProgressText(const std::string& text) = 0;
};

class CProgressVizierDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controls (not owned); null while there are none.
  void SetView(ProgressVizierView* view) { m_pView = view; }
  // Main thread: shows text.
  void SetProgress(const std::string& text);
  const std::string& GetProgressText() const { return m_text; }

  // Who stops the download when the user cancels; installed by the controller on showing.
  void SetCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }
  // The Cancel button (and closing the window): remembers the request and passes it on.
  void OnCancel();
  bool GetShouldAbort() const { return m_bShouldAbort.load(); }
  // A new query: the request of an earlier one is forgotten.
  void ClearAbort() { m_bShouldAbort = false; }

 private:
  ProgressVizierView* m_pView = nullptr;
  std::string m_text;
  std::atomic<bool> m_bShouldAbort{false};
  std::function<void()> m_onCancel;
};
