// CConnectionLogDlg, the logic of the connection-log window: each line is shown with its time
// stamp and recorded in the log file, except while a tracking search runs here. The window shows
// the newest lines only, with the count of older ones it no longer shows.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // Removes the first line shown.
  virtual void RemoveOldestLogLine() = 0;
  // Shows how many older lines are no longer shown.
  virtual void ShowDroppedLogLines(uint64_t count) = 0;
};

// The most lines the window shows.
constexpr size_t kConnectionLogViewLines = 5000;

class CConnectionLogDlg : public CWnd {
 public:
  explicit CConnectionLogDlg(const ConnectionLogHost* host) : m_pHost(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}
  // The window's view (not owned); null while there is none: lines are then only recorded.
  void SetView(ConnectionLogView* view) { m_pView = view; }
  // On the main thread: stamps the text, shows it and appends it to the log file.
  void AddLine(const std::string& text);
  // On the main thread: a line that came through the controller's queued sink; after it, a line
  // telling how many lines the queue dropped meanwhile.
  void AddPostedLine(const std::string& text);

 private:
  const ConnectionLogHost* m_pHost;  // not owned: the controller's
  ConnectionLogView* m_pView = nullptr;
  size_t m_shownLines = 0;
  uint64_t m_droppedFromView = 0;
};
