// An asynchronous GET whose progress and result reach a window as MSG_DOWNLOAD_DATA, sent (the
// worker waits until the window has handled each): progress (wParam 0, lParam the bytes received
// so far) at most once per clock second, then failure (wParam 0, lParam -1) or completion (wParam
// a new[] buffer with the whole body, which the receiver frees with delete[], lParam its length).
// A receiver that asks for it is told why a transfer failed just before the failure: MSG_LOG_TEXT
// with the reason (DownloadFailureReason) as a heap text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/wnd.h"
#include "platform/http.h"

class DownloadHelper2 {
 public:
  // The current clock time in whole seconds.
  using Clock = std::function<int64_t()>;

  // Without a clock the system's is used.
  explicit DownloadHelper2(Clock clock = {});

  // Runs the GET of url (percent-escaped) with the header "hdrField: hdrValue" when hdrField is not
  // empty, on the calling thread, and returns after the final message. Only status 200 completes;
  // any other status, an unusable header or no response is a failure.
  void DownloadFile(const std::string& url, WndHandle wndNotify, const std::string& hdrValue,
                    const std::string& hdrField);

  // The transfer's events, in the order they happen; public so that the pacing can be driven
  // directly.
  void DidReceiveResponse(int64_t expectedLength);
  // `received` is the count of body bytes received so far.
  void DidReceiveBytes(int64_t received);
  void DidComplete(platform::HttpResult result);

  void SetWndNotify(WndHandle wnd) { m_wndNotify = wnd; }
  void SetReportFailureReason(bool report) { m_bReportFailureReason = report; }
  int64_t ExpectedContentLength() const { return m_llExpectedContentLength; }

 private:
  void Notify(MessageEnvelope message) const;

  std::string m_pDownloadData;
  int64_t m_llExpectedContentLength = 0;
  int64_t m_llTotalBytesReceived = 0;
  int64_t m_timePrev = 0;  // clock second of the last progress report; 0 before the first
  WndHandle m_wndNotify;
  Clock m_clock;
  bool m_bReportFailureReason = false;
};

// "HTTP status %ld" for an answer other than 200, else "no answer from the server".
std::string DownloadFailureReason(const platform::HttpResult& result);

// Starts DownloadHelper2::DownloadFile on the global pool with copies of url and the header texts
// and returns at once: true, or false when url is null.
bool DownloadFileAsync(CWnd* wndNotify, const char* url, const char* hdrValue, const char* hdrField,
                       bool reportFailureReason = false);
