// CConnectionLogDlg, the logic of the connection-log window: each line is shown with its time
// stamp and recorded in the log file, except while a tracking search runs here.
#pragma once

#include <string>

#include "core/wnd.h"

// What the log asks of the controller.
class ConnectionLogHost {
 public:
  virtual ~ConnectionLogHost() = default;
  virtual bool IsTrackingActive() const = 0;
  // The worker-node index of this instance; -1 when it is no node.
  virtual int GetNodeIndex() const = 0;
};

// What the log asks of its window. Main thread.
class ConnectionLogView {
 public:
  virtual ~ConnectionLogView() = default;
  virtual void AddLogText(const std::string& text) = 0;
  virtual void ScrollLogToBottom() = 0;
};

class CConnectionLogDlg : public CWnd {
 public:
  explicit CConnectionLogDlg(const ConnectionLogHost* host) : m_pHost(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}
  // The window's view (not owned); null while there is none: lines are then only recorded.
  void SetView(ConnectionLogView* view) { m_pView = view; }
  // On the main thread: stamps the text, shows it and appends it to the log file.
  void AddLine(const std::string& text);

 private:
  const ConnectionLogHost* m_pHost;  // not owned: the controller's
  ConnectionLogView* m_pView = nullptr;
};
