// The download-status window's logic.
#include "orbits/status_download_obs_dlg.h"

#include <algorithm>
#include <cstdio>

#include "core/message_codes.h"
#include "core/message_payload.h"

// Turns download messages into window updates: progress goes straight to the view, while text and
// counts are kept in members so that a change of either count can rebuild the whole line.
void CStatusDownloadObsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_DOWNLOAD_STATUS) return;
  switch (wParam) {
    case 0:
      m_view.SetProgress(static_cast<int>(std::clamp<int64_t>(lParam, 0, 100)));
      break;
    case 1: {
      const std::unique_ptr<char[]> text = TakeMessageText(lParam);
      // The cut keeps the line within ShowCounts' buffer: 4095 bytes, two numbers of up to 11
      // characters, four of punctuation and the terminator make 4122 of 4200.
      m_status = text ? std::string(text.get()).substr(0, 4095) : std::string();
      m_view.SetStatusText(m_status);
      break;
    }
    case 2:
      m_current = static_cast<int32_t>(lParam);
      ShowCounts();
      break;
    case 3:
      m_total = static_cast<int32_t>(lParam);
      ShowCounts();
      break;
    default:
      break;
  }
}

void CStatusDownloadObsDlg::ShowCounts() {
  char text[4200];
  std::snprintf(text, sizeof text, "%s [%i/%i]", m_status.c_str(), m_current, m_total);
  m_view.SetStatusText(text);
}
