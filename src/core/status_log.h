// The status log: lines from any thread reach the status sink on the main thread, in the order each
// thread sent them, and every line also goes to the auto-run log.
#pragma once

#include <ctime>
#include <string>

// Receives status lines on the main thread; the status window implements it.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void AddStatusLine(const std::string& text, bool wantTimestamp) = 0;
  virtual void ClearStatus() = 0;
};

// Installs the sink (not owned) over those installed before it; removing it gives the lines back to
// the latest one still installed, whatever the order of removal, and with none installed they go
// formatted to the standard error.
void InstallStatusSink(StatusSink* sink);
void RemoveStatusSink(StatusSink* sink);
StatusSink* GetStatusSink();
// The text of the last line delivered; any thread.
std::string GetLastStatusLine();

// The line as the log shows it: "[YYYY-MM-DD hh:mm:ss]: text\n" with wantTimestamp, else "text\n".
std::string FormatStatusLine(const std::string& text, bool wantTimestamp, const std::tm& localTime);
// The same with the current local time.
std::string FormatStatusLineNow(const std::string& text, bool wantTimestamp);

// Hands the line to the sink and the auto-run log on the main thread: at once on the main thread,
// otherwise queued there without waiting.
void AddStatus0(const std::string& text, bool wantTimestamp);
// A time-stamped line, queued as AddStatus0.
void AddStatusString(const std::string& text);
// As AddStatus0, but a caller off the main thread waits until the main thread has taken the line.
void AddStatus(const char* text, bool timestamp);
// Empties the status log; a caller off the main thread waits until it is done.
void ClearStatusLog();
