// Unattended state and auto-run log hooks, and the information notice.
#include "core/user_notices.h"

#include <cstdio>
#include <mutex>

#include "core/debug_log.h"
#include "core/message_box.h"

namespace {

std::mutex g_hooksMutex;  // guards the two hooks below
std::function<bool()> g_unattendedCheck;
std::function<void(const std::string&)> g_autoRunLogWriter;

}  // namespace

void SetUnattendedCheck(std::function<bool()> check) {
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  g_unattendedCheck = std::move(check);
}

bool IsUnattended() {
  std::function<bool()> check;
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    check = g_unattendedCheck;
  }
  return check && check();
}

void SetAutoRunLogWriter(std::function<void(const std::string& text)> writer) {
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    g_autoRunLogWriter = std::move(writer);
  }
  // Debug lines from before the run's log existed go into it first.
  FlushDebugLog();
}

bool WriteAutoRunLog(const std::string& text) {
  std::function<void(const std::string&)> writer;
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    writer = g_autoRunLogWriter;
  }
  if (!writer) return false;
  writer(text);
  return true;
}

void ShowInfoMessage(const std::string& text) {
  if (IsUnattended()) {
    if (!WriteAutoRunLog(text)) std::fprintf(stderr, "Info: %s\n", text.c_str());
  } else {
    MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
  }
}
