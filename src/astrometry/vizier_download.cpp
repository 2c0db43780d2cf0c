/*
 * Posts one query, holds the whole reply in memory and writes it out only after a status of 200,
 * so a failed or cancelled transfer leaves the results file untouched. During the transfer the
 * received callback polls the cancel hook first and then passes the byte count to the progress
 * throttle. Run resets the error and the throttle, so one object can serve several runs in turn.
 */
#include "astrometry/vizier_download.h"

#include <cstdio>
#include <span>

#include "astrometry/vizier_mirrors.h"
#include "core/atomic_file_writer.h"
#include "core/https_transfers.h"
#include "platform/http.h"

std::string VizierDownload::ProgressText(uint64_t bytes) {
  char text[64];
  if (bytes > 1023) {
    // Integer division rounds down: 1024 and 2047 bytes both read "1 KB".
    std::snprintf(text, sizeof text, "%lu KB received...", static_cast<unsigned long>(bytes / 1024));
  } else {
    std::snprintf(text, sizeof text, "%lu bytes received...", static_cast<unsigned long>(bytes));
  }
  return text;
}

void VizierDownload::Text(const std::string& text) const {
  if (m_text) m_text(text);
}

void VizierDownload::OnBytes(uint64_t bytes) {
  if (bytes == 0) return;
  const std::time_t now = std::time(nullptr);
  // Compares whole clock seconds, not elapsed time, so texts at 10.9 s and 11.0 s both appear.
  if (now == m_lastTextSecond) return;
  m_lastTextSecond = now;
  Text(ProgressText(bytes));
}

VizierDownloadStatus VizierDownload::Run(const std::string& host, const std::string& body,
                                         const std::string& resultsPath) {
  m_error.clear();
  m_lastTextSecond = 0;
  Text("Connecting to '" + host + "'...");
  bool cancelled = false;
  platform::HttpOptions options = HttpsTransferOptions();
  options.received = [this, &cancelled](int64_t done) {
    if (m_cancelled && m_cancelled()) {
      cancelled = true;
      return false;
    }
    OnBytes(static_cast<uint64_t>(done));
    return true;
  };
  const platform::HttpResult result = platform::HttpPostBody(BuildHttpsUrl(host.c_str(), kVizierQueryPath), body,
                                                             "application/x-www-form-urlencoded", options);
  // Tested before the result, so that a cancelled transfer is not reported as a network failure.
  if (cancelled) {
    m_error = "VizieR query cancelled";
    Text("Failed to download file");
    return VizierDownloadStatus::kCancelled;
  }
  if (!result.ok() || result.status != 200) {
    m_error = result.ok() ? "HTTP " + std::to_string(result.status) : result.error;
    Text("Failed to download file");
    return VizierDownloadStatus::kFailed;
  }
  // Goes through the same throttle, so the final count is dropped when this second already had a
  // text.
  OnBytes(result.body.size());
  Text("Download OK");
  const auto* bytes = reinterpret_cast<const uint8_t*>(result.body.data());
  if (!WriteFileAtomic(resultsPath, std::span<const uint8_t>(bytes, result.body.size()), &m_error)) {
    return VizierDownloadStatus::kNotWritable;
  }
  return VizierDownloadStatus::kOk;
}
