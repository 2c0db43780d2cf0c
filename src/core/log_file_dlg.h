// CLogFileDlg, the logic of the log-file window: one log text handed over whole (such as a worker
// node's log) and shown in the window's text view.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/wnd.h"

// What the logic asks of its window: show a text in place of the view's text. Main thread.
class LogFileView {
 public:
  virtual ~LogFileView() = default;
  virtual void ShowLogText(const std::string& text) = 0;
};

class CLogFileDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's view (not owned); null while there is none.
  void SetView(LogFileView* view) { m_pView = view; }
  // The log text := a copy of exactly length bytes (which need no terminating zero); the old text
  // goes. Null bytes with length 0 give an empty text.
  void SetText(const char* bytes, size_t length);
  // Shows the log text in the view; nothing while there is no text.
  void UpdateText();
  const std::optional<std::string>& Text() const { return m_text; }

 private:
  std::optional<std::string> m_text;
  LogFileView* m_pView = nullptr;  // not owned: the window
};
