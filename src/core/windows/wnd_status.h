// WndStatus, the status log window: every status line of the program ends here, in order, kept
// for the whole run.
#pragma once

#include <string>

#include "core/status_log.h"
#include "core/windows/my_window_controller.h"

class MyTextView;

class WndStatus : public MyWindowController, public StatusSink {
  Q_OBJECT

 public:
  explicit WndStatus(std::string windowNibName);

  // Appends "text\n", time-stamped when wantTimestamp, and scrolls to the end; the work is queued
  // on the main thread behind the work already there.
  void addStatus(const std::string& text, bool wantTimestamp);
  // Empties the log, in turn with the lines queued before.
  void clearStatus();
  MyTextView* txtOutput() { window(); return m_txtOutput; }

  // StatusSink.
  void AddStatusLine(const std::string& text, bool wantTimestamp) override { addStatus(text, wantTimestamp); }
  void ClearStatus() override { clearStatus(); }

 protected:
  void windowDidLoad() override;

 private:
  MyTextView* m_txtOutput = nullptr;  // owned by the window
};
