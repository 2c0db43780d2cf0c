// Debug lines into the auto-run log.
#include "core/debug_log.h"

#include <mutex>
#include <vector>

#include "core/user_notices.h"

namespace {

std::mutex g_pendingMutex;  // guards g_pending
std::vector<std::string> g_pending;

std::string DebugLine(const std::string& text) { return "[debug] " + text; }

}  // namespace

void WriteDebugLog(const std::string& text) {
  if (WriteAutoRunLog(DebugLine(text))) return;
  std::lock_guard<std::mutex> lock(g_pendingMutex);
  if (g_pending.size() < kDebugLogPendingLimit) g_pending.push_back(text);
}

void FlushDebugLog() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    lines.swap(g_pending);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (WriteAutoRunLog(DebugLine(lines[i]))) continue;
    // No writer after all: the lines stay for the next flush.
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    g_pending.insert(g_pending.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
    return;
  }
}
