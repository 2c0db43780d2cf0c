// One VizieR reply fetched over HTTPS into the results file: the POST of the query body, a
// progress text at most once per clock second, cancellation from the caller, and the file
// replaced only by a complete reply.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

enum class VizierDownloadStatus { kOk, kFailed, kCancelled, kNotWritable };

class VizierDownload {
 public:
  using TextHook = std::function<void(const std::string& text)>;
  using CancelHook = std::function<bool()>;

  // "%lu KB received..." above 1023 bytes (bytes / 1024), else "%lu bytes received...".
  static std::string ProgressText(uint64_t bytes);

  VizierDownload(TextHook text, CancelHook cancelled) : m_text(std::move(text)), m_cancelled(std::move(cancelled)) {}

  // POSTs body to https://host/viz-bin/asu-tsv and writes a complete 200 reply to resultsPath.
  // The texts "Failed to download file" or "Download OK" end the transfer.
  VizierDownloadStatus Run(const std::string& host, const std::string& body, const std::string& resultsPath);
  // Why the last run failed, for the log; empty after success.
  const std::string& Error() const { return m_error; }

 private:
  // Shows the byte count when the clock second has moved on since the last text.
  void OnBytes(uint64_t bytes);
  void Text(const std::string& text) const;

  TextHook m_text;
  CancelHook m_cancelled;
  std::time_t m_lastTextSecond = 0;
  std::string m_error;
};
