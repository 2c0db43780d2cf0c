// Status lines carried onto the main thread.
#include "core/status_log.h"

#include <atomic>
#include <cstdio>
#include <algorithm>
#include <mutex>
#include <vector>

#include "core/user_notices.h"
#include "platform/main_thread.h"

namespace {

// Carries status lines from any thread to the main thread, where DeliverStatusLine remembers the
// text, hands it to the current sink or else to the standard error, and writes it to the auto-run
// log. AddStatus0 queues a line from other threads while AddStatus waits, and both end in that
// function. Installing and removing change the sink list and this pointer together under the
// list's mutex, so delivery reads the pointer without taking that lock.
std::atomic<StatusSink*> g_sink{nullptr};  // the latest installed sink
std::mutex g_sinksMutex;                    // guards g_sinks
std::vector<StatusSink*> g_sinks;           // installed sinks, oldest first
std::mutex g_lastMutex;  // guards g_lastLine
std::string g_lastLine;

// Main thread only.
void DeliverStatusLine(const std::string& text, bool wantTimestamp) {
  {
    // The lock ends before the sink is called, so a sink may itself call GetLastStatusLine without
    // a deadlock.
    std::lock_guard<std::mutex> lock(g_lastMutex);
    g_lastLine = text;
  }
  if (StatusSink* sink = g_sink.load()) {
    sink->AddStatusLine(text, wantTimestamp);
  } else {
    std::fputs(FormatStatusLineNow(text, wantTimestamp).c_str(), stderr);
  }
  WriteAutoRunLog(text);
}

}  // namespace

void InstallStatusSink(StatusSink* sink) {
  if (sink == nullptr) return;
  std::lock_guard<std::mutex> lock(g_sinksMutex);
  // Installing a sink again moves it to the top rather than stacking it twice.
  g_sinks.erase(std::remove(g_sinks.begin(), g_sinks.end(), sink), g_sinks.end());
  g_sinks.push_back(sink);
  g_sink.store(sink);
}

void RemoveStatusSink(StatusSink* sink) {
  std::lock_guard<std::mutex> lock(g_sinksMutex);
  g_sinks.erase(std::remove(g_sinks.begin(), g_sinks.end(), sink), g_sinks.end());
  // With A installed before B, removing A leaves B current, while removing B gives the lines back
  // to A.
  g_sink.store(g_sinks.empty() ? nullptr : g_sinks.back());
}

std::string GetLastStatusLine() {
  std::lock_guard<std::mutex> lock(g_lastMutex);
  return g_lastLine;
}

StatusSink* GetStatusSink() { return g_sink.load(); }

std::string FormatStatusLine(const std::string& text, bool wantTimestamp, const std::tm& t) {
  if (!wantTimestamp) return text + "\n";
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%i-%02i-%02i %02i:%02i:%02i]: ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return stamp + text + "\n";
}

std::string FormatStatusLineNow(const std::string& text, bool wantTimestamp) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatStatusLine(text, wantTimestamp, local);
}

void AddStatus0(const std::string& text, bool wantTimestamp) {
  if (platform::IsMainThread()) {
    DeliverStatusLine(text, wantTimestamp);
  } else {
    // The text is captured by copy because the caller's string may be gone when the queued call
    // runs.
    platform::RunOnMain([text, wantTimestamp] { DeliverStatusLine(text, wantTimestamp); });
  }
}

void AddStatusString(const std::string& text) { AddStatus0(text, true); }

void AddStatus(const char* text, bool timestamp) {
  const std::string line = text ? text : "";
  // Capturing by reference is enough here, since line outlives the wait.
  platform::RunOnMainSync([&] { DeliverStatusLine(line, timestamp); });
}

void ClearStatusLog() {
  platform::RunOnMainSync([] {
    if (StatusSink* sink = g_sink.load()) sink->ClearStatus();
  });
}
