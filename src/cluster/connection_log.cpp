// Connection log: posting and the log file.
#include "cluster/connection_log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

#include "cluster/worker_node_folder.h"
#include "platform/file_ptr.h"

namespace fs = std::filesystem;

namespace {

// A static inside the function is built on first use, so a line can be posted even while other
// globals are still being constructed.
std::mutex& ConnectionLogSinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ConnectionLogSink& ConnectionLogSinkSlot() {
  static ConnectionLogSink sink;
  return sink;
}

ConnectionLogDelivery g_delivery = ConnectionLogDelivery::kDirect;  // guarded by ConnectionLogSinkMutex()
std::atomic<size_t> g_queuedLines{0};
std::atomic<uint64_t> g_droppedLines{0};

}  // namespace

void SetConnectionLogSink(ConnectionLogSink sink, ConnectionLogDelivery delivery) {
  std::lock_guard<std::mutex> lock(ConnectionLogSinkMutex());
  ConnectionLogSinkSlot() = std::move(sink);
  g_delivery = delivery;
  // Lines still on their way to the former sink must not use up the new sink's queue, so both
  // counts restart together with the swap.
  g_queuedLines = 0;
  g_droppedLines = 0;
}

void PostConnectionLog(const std::string& text) {
  // The sink is copied under the lock but called after it is released, so a slow sink does not
  // hold up other posting threads and a sink may itself post a line without deadlock. A call
  // already under way can therefore still reach the former sink after SetConnectionLogSink has
  // returned.
  ConnectionLogSink sink;
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(ConnectionLogSinkMutex());
    sink = ConnectionLogSinkSlot();
    queued = g_delivery == ConnectionLogDelivery::kQueued;
  }
  if (!sink) return;
  // fetch_add returns the count before the addition: a line that finds 999 waiting takes the last
  // place, one that finds 1000 gives its place back and is counted as dropped. Reserving first
  // keeps the bound when several threads post at once.
  if (queued && g_queuedLines.fetch_add(1) >= kConnectionLogMaxQueued) {
    g_queuedLines.fetch_sub(1);
    g_droppedLines.fetch_add(1);
    return;
  }
  // The buffer has its full 1024 bytes however short the text is, which is the size a sink may
  // rely on.
  auto buffer = std::make_unique<char[]>(kConnectionLogTextMax + 1);
  const size_t length = std::min(text.size(), kConnectionLogTextMax);
  std::memcpy(buffer.get(), text.data(), length);
  buffer[length] = '\0';
  sink(std::move(buffer));
}

uint64_t ConnectionLogLineArrived() {
  // A line posted before the sink was last set counts no more.
  size_t queued = g_queuedLines.load();
  // A failed exchange reloads queued, and the loop ends at 0. An unsigned count taken below 0
  // would wrap to a huge value, and each later queued line would be dropped.
  while (queued > 0 && !g_queuedLines.compare_exchange_weak(queued, queued - 1)) {
  }
  // Reading and clearing in one step means that a drop counted by another thread at this moment is
  // neither lost nor reported twice.
  return g_droppedLines.exchange(0);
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
  // A log that does not exist yet sets ec and skips the archiving. A file of exactly 2097152 bytes
  // still takes the line, so a log can pass the limit by its last line.
  if (!ec && size > kConnectionLogRotateBytes) {
    const fs::path archive = folder / "log_archived.txt";
    fs::remove(archive, ec);
    fs::rename(log, archive, ec);
  }
  FilePtr file(std::fopen(log.c_str(), "ab"));
  if (!file) return false;
  return std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
}
