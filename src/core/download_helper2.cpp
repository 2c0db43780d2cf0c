/*
 * Runs one blocking HTTP GET and turns its course into window messages. DownloadFileAsync copies
 * its arguments and runs a short-lived helper on the pool. In DownloadFile the progress callback
 * raises DidReceiveResponse once, then DidReceiveBytes as the count grows, and the finished result
 * goes to DidComplete, which sends the closing message.
 */
#include "core/download_helper2.h"

#include <cstring>
#include <ctime>
#include <utility>

#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "platform/dispatch.h"

DownloadHelper2::DownloadHelper2(Clock clock) : m_clock(std::move(clock)) {
  // Tests the member, since the parameter has been moved from; calling an empty std::function
  // would throw.
  if (!m_clock) m_clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

void DownloadHelper2::DownloadFile(const std::string& url, WndHandle wndNotify, const std::string& hdrValue,
                                   const std::string& hdrField) {
  m_wndNotify = wndNotify;
  auto options = HttpsTransferOptions();
  // Unencoded bodies, so that the bytes counted for progress are the bytes delivered.
  options.headers.push_back("Accept-Encoding: identity");
  // A line break would end the header early and turn the rest into further header lines. The value
  // is checked even when hdrField is empty.
  const bool headerOk = hdrField.find_first_of("\r\n") == std::string::npos &&
                        hdrValue.find_first_of("\r\n") == std::string::npos;
  if (!headerOk) {
    platform::HttpResult refused;
    refused.error = "header with a line break";
    DidComplete(std::move(refused));
    return;
  }
  if (!hdrField.empty()) options.headers.push_back(hdrField + ": " + hdrValue);
  bool responded = false;
  // Capturing the local by reference works because HttpGet returns only after the transfer. Calls
  // (0,0), (0,500), (200,500), (200,500) give a response on the second and one byte report on the
  // third.
  options.progress = [this, &responded](int64_t done, int64_t total) {
    if (!responded && (done > 0 || total > 0)) {
      responded = true;
      DidReceiveResponse(total);
    }
    if (done > m_llTotalBytesReceived) DidReceiveBytes(done);
    return true;
  };
  DidComplete(platform::HttpGet(PercentEscapeUrl(url), options));
}

void DownloadHelper2::DidReceiveResponse(int64_t expectedLength) {
  m_pDownloadData.clear();
  m_llExpectedContentLength = expectedLength;
  m_llTotalBytesReceived = 0;
}

void DownloadHelper2::DidReceiveBytes(int64_t received) {
  m_llTotalBytesReceived = received;
  const int64_t now = m_clock();
  // Seconds 100, 100, 101 send the first and third report; the count above is updated regardless.
  if (m_timePrev == 0 || m_timePrev < now) {
    m_timePrev = now;
    Notify(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, m_llTotalBytesReceived));
  }
}

void DownloadHelper2::DidComplete(platform::HttpResult result) {
  if (!result.ok() || result.status != 200) {
    if (m_bReportFailureReason) {
      Notify(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(DownloadFailureReason(result)), 0));
    }
    Notify(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, -1));
    return;
  }
  m_pDownloadData = std::move(result.body);
  m_llTotalBytesReceived = static_cast<int64_t>(m_pDownloadData.size());
  // The receiver frees this with delete[], which a string's own storage would not allow. It has no
  // terminator, so the length must travel with it.
  char* buffer = new char[m_pDownloadData.size()];
  std::memcpy(buffer, m_pDownloadData.data(), m_pDownloadData.size());
  // An undelivered buffer (the window closed meanwhile) is freed with the message.
  Notify(MessageEnvelope::WithWParam(MSG_DOWNLOAD_DATA, MessagePayload::AdoptText(buffer), m_llTotalBytesReceived));
}

void DownloadHelper2::Notify(MessageEnvelope message) const {
  m_wndNotify.Deliver(std::move(message), MessageDelivery::kSend);
}

std::string DownloadFailureReason(const platform::HttpResult& result) {
  // A transfer that broke after status 200 falls through to the second text.
  if (result.status > 0 && result.status != 200) return "HTTP status " + std::to_string(result.status);
  return "no answer from the server";
}

bool DownloadFileAsync(CWnd* wndNotify, const char* url, const char* hdrValue, const char* hdrField,
                       bool reportFailureReason) {
  if (!url) return false;
  // The strings are copied because the caller's pointers may be gone when the task runs.
  platform::DispatchAsync([handle = WndHandle(wndNotify), u = std::string(url),
                           value = std::string(hdrValue ? hdrValue : ""),
                           field = std::string(hdrField ? hdrField : ""), reportFailureReason] {
    DownloadHelper2 helper;
    helper.SetReportFailureReason(reportFailureReason);
    helper.DownloadFile(u, handle, value, field);
  });
  return true;
}
