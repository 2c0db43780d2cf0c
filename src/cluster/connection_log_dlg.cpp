// The connection-log window's logic.
#include "cluster/connection_log_dlg.h"

#include "cluster/connection_log.h"

void CConnectionLogDlg::AddLine(const std::string& text) {
  if (m_pHost && m_pHost->IsTrackingActive()) return;
  const std::string line = ConnectionLogTimeStamp() + text + "\r\n";
  if (m_pView) m_pView->AddLogText(line);
  AppendConnectionLogFile(m_pHost ? m_pHost->GetNodeIndex() : -1, line);
  if (m_pView) m_pView->ScrollLogToBottom();
}
