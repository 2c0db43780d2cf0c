// WndConnectionLog, the connection-log window: the worker-node server's and client's newest lines
// with their time stamps, scrolled to the newest, and the count of older lines no longer shown.
#pragma once

#include <memory>
#include <string>

#include "cluster/connection_log_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTextView;
class QLabel;

class WndConnectionLog : public MyWindowController, public ConnectionLogView {
  Q_OBJECT

 public:
  WndConnectionLog(std::string windowNibName, std::unique_ptr<ConnectionLogHost> host);
  ~WndConnectionLog() override;

  // The logic object; null before the window loads and once it has closed.
  CConnectionLogDlg* getDlgConnectionLog() const { return m_pDlgConnectionLog.get(); }
  MyTextView* txtConnectionLog() { window(); return m_txtConnectionLog; }
  // Hidden until the view drops its first line.
  QLabel* lblDroppedLines() { window(); return m_lblDroppedLines; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgConnectionLog.get()); }
  // Destroys the logic object, then closes the window.
  void doClose() override;

  void AddLogText(const std::string& text) override;
  void ScrollLogToBottom() override;
  void RemoveOldestLogLine() override;
  void ShowDroppedLogLines(uint64_t count) override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<ConnectionLogHost> m_pHost;  // declared first: the logic holds it
  std::unique_ptr<CConnectionLogDlg> m_pDlgConnectionLog;
  MyTextView* m_txtConnectionLog = nullptr;  // owned by the window
  QLabel* m_lblDroppedLines = nullptr;       // owned by the window
};
