// The connection-log window's logic.
#include "cluster/connection_log_dlg.h"

#include <algorithm>

#include "cluster/connection_log.h"
#include "core/format_text.h"

void CConnectionLogDlg::AddLine(const std::string& text) {
  if (m_pHost && m_pHost->IsTrackingActive()) return;
  const std::string stamp = ConnectionLogTimeStamp();
  if (m_pView) {
    // One line of the view per line of the log, so that the view's bound counts lines.
    std::string shown = text;
    std::replace_if(shown.begin(), shown.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    m_pView->AddLogText(stamp + shown + "\r\n");
    // The line is added before the oldest is removed: the 5001st brings the count to 5001, then
    // back to 5000, with 1 reported as no longer shown.
    if (++m_shownLines > kConnectionLogViewLines) {
      m_pView->RemoveOldestLogLine();
      --m_shownLines;
      m_pView->ShowDroppedLogLines(++m_droppedFromView);
    }
  }
  AppendConnectionLogFile(m_pHost ? m_pHost->GetNodeIndex() : -1, stamp + text + "\r\n");
  if (m_pView) m_pView->ScrollLogToBottom();
}

void CConnectionLogDlg::AddPostedLine(const std::string& text) {
  // Called before AddLine, which returns early during a search, so that the line's place in the
  // queue is freed in any case. It must run once per line arriving from the queue.
  const uint64_t dropped = ConnectionLogLineArrived();
  AddLine(text);
  if (dropped > 0) {
    // This notice goes directly to AddLine, not through the queue, so it takes no place there and
    // cannot be dropped by it.
    AddLine(FormatText("%llu lines were dropped: they came faster than the log could record them",
                       static_cast<unsigned long long>(dropped)));
  }
}
