// CCmdSyntaxDlg, the logic of the command-syntax window: one command text that another window
// builds (such as the commands that start worker nodes), shown so that the user can copy it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/wnd.h"

// What the logic asks of its window: show the text in place of the view's text. Main thread.
class CmdSyntaxView {
 public:
  virtual ~CmdSyntaxView() = default;
  virtual void ShowCmdText(const std::string& text) = 0;
};

class CCmdSyntaxDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's view (not owned); null while there is none.
  void SetView(CmdSyntaxView* view) { m_pView = view; }
  // Keeps a copy of text in place of the previous one and shows it; null keeps no text and shows
  // an empty one.
  void SetText(const char* text);
  // Shows the kept text (an empty one without a text) in the view.
  void UpdateText();
  const std::optional<std::string>& Text() const { return m_text; }

 private:
  std::optional<std::string> m_text;
  CmdSyntaxView* m_pView = nullptr;  // not owned: the window
};
