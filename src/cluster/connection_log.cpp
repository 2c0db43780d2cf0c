// Connection log: posting and the log file.
#include "cluster/connection_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

#include "cluster/worker_node_folder.h"
#include "platform/file_ptr.h"

namespace fs = std::filesystem;

namespace {

std::mutex& ConnectionLogSinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ConnectionLogSink& ConnectionLogSinkSlot() {
  static ConnectionLogSink sink;
  return sink;
}

}  // namespace

void SetConnectionLogSink(ConnectionLogSink sink) {
  std::lock_guard<std::mutex> lock(ConnectionLogSinkMutex());
  ConnectionLogSinkSlot() = std::move(sink);
}

void PostConnectionLog(const std::string& text) {
  auto buffer = std::make_unique<char[]>(kConnectionLogTextMax + 1);
  const size_t length = std::min(text.size(), kConnectionLogTextMax);
  std::memcpy(buffer.get(), text.data(), length);
  buffer[length] = '\0';
  ConnectionLogSink sink;
  {
    std::lock_guard<std::mutex> lock(ConnectionLogSinkMutex());
    sink = ConnectionLogSinkSlot();
  }
  if (sink) sink(std::move(buffer));
}

fs::path ConnectionLogFolder(int nodeIndex) {
  fs::path folder = WorkerNodeDir();
  if (nodeIndex != -1) {
    char name[32];
    std::snprintf(name, sizeof name, "node_%05i", nodeIndex);
    folder /= name;
  }
  return folder;
}

std::string ConnectionLogTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%i/%02i/%02i %02i:%02i:%02i]: ", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return stamp;
}

bool AppendConnectionLogFile(int nodeIndex, const std::string& line) {
  const fs::path folder = ConnectionLogFolder(nodeIndex);
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path log = folder / "log.txt";
  const uintmax_t size = fs::file_size(log, ec);
  if (!ec && size > kConnectionLogRotateBytes) {
    const fs::path archive = folder / "log_archived.txt";
    fs::remove(archive, ec);
    fs::rename(log, archive, ec);
  }
  FilePtr file(std::fopen(log.c_str(), "ab"));
  if (!file) return false;
  return std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
}
