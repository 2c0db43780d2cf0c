// COverrideFileDlg, the logic of the override-file template window: the template of the current
// auto-run settings shown for editing, and saving the edited text to a file the user chose.
#pragma once

#include <string>

#include "core/wnd.h"

class CAutoRunDlg;

// What the logic asks of its window: replace the text view's text. Main thread.
class OverrideFileView {
 public:
  virtual ~OverrideFileView() = default;
  virtual void SetOverrideText(const std::string& text) = 0;
};

class COverrideFileDlg : public CWnd {
 public:
  explicit COverrideFileDlg(CAutoRunDlg* autoRun) : m_pAutoRun(autoRun) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's view (not owned); null while there is none.
  void SetView(OverrideFileView* view) { m_pView = view; }
  // On window load: rebuilds the auto-run's configuration from its current settings and shows the
  // template of it.
  void FillTemplate();
  // Writes the text followed by CR LF over path; MessageBox("Error", "Unable to open file for
  // writing", 101) and false when it cannot be written.
  bool Save(const std::string& path, const std::string& text);

 private:
  CAutoRunDlg* m_pAutoRun;           // not owned: the controller's auto-run logic
  OverrideFileView* m_pView = nullptr;  // not owned: the window
};
