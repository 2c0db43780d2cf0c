// Writing the auto-run log.
#include "automation/auto_run_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "core/app_data_paths.h"

namespace {

std::mutex g_logMutex;           // one line at a time into the log files; guards the two sets
std::set<std::string> g_failing;  // log files whose last line did not go in
std::set<std::string> g_named;    // log files already named on the standard error

// Appends to one copy, naming it on the standard error the first time it cannot be written.
void AppendOrTell(const std::string& path, const std::string& line) {
  std::string error;
  if (AppendAutoRunLogLine(path, line, &error)) {
    g_failing.erase(path);
    return;
  }
  g_failing.insert(path);
  if (g_named.insert(path).second) {
    std::fprintf(stderr, "norvex: cannot write the log '%s': %s\n", path.c_str(), error.c_str());
    std::fflush(stderr);
  }
}

}  // namespace

std::string FormatAutoRunLogLine(const std::string& text, const std::tm& utc) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%i/%02i/%02i %02i:%02i:%02i]: ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return stamp + text + "\r\n";
}

bool AppendAutoRunLogLine(const std::string& path, const std::string& line, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > static_cast<uintmax_t>(kAutoRunLogLimit)) std::filesystem::remove(path, ec);
  FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  errno = 0;
  bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fflush(file) == 0;
  int err = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written && error) *error = std::strerror(err != 0 ? err : EIO);
  return written;
}

std::string AutoRunLogPath() { return GetAppDataDir() + "/auto_run/" + kAutoRunLogName; }

bool AutoRunLogWritten(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  return g_failing.count(path) == 0;
}

void WriteAutoRunLogLine(const std::string& parentDir, const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const std::string line = FormatAutoRunLogLine(text, utc);
  std::lock_guard<std::mutex> lock(g_logMutex);
  const std::string folder = GetAppDataDir() + "/auto_run";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  AppendOrTell(folder + "/" + kAutoRunLogName, line);
  if (!parentDir.empty()) AppendOrTell(parentDir + "/" + kAutoRunLogName, line);
}
