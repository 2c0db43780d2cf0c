// Writing the auto-run log.
#include "automation/auto_run_log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/app_data_paths.h"

namespace {

std::mutex g_logMutex;  // one line at a time into the log files

}  // namespace

std::string FormatAutoRunLogLine(const std::string& text, const std::tm& utc) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%i/%02i/%02i %02i:%02i:%02i]: ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return stamp + text + "\r\n";
}

void AppendAutoRunLogLine(const std::string& path, const std::string& line) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > static_cast<uintmax_t>(kAutoRunLogLimit)) std::filesystem::remove(path, ec);
  FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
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
  AppendAutoRunLogLine(folder + "/" + kAutoRunLogName, line);
  if (!parentDir.empty()) AppendAutoRunLogLine(parentDir + "/" + kAutoRunLogName, line);
}
