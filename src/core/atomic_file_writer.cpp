// Temporary-file-and-rename writer.
#include "core/atomic_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// Shared by all writers of the process, so two threads writing the same destination get different
// temporary names.
std::atomic<unsigned> g_tempCounter{0};

std::mutex g_hooksMutex;  // guards the two hooks below
WriteFailureObserver g_failureObserver;
std::function<int(const std::string&)> g_writeFault;
std::atomic<bool> g_writeFaultSet{false};  // lets a write skip the lock when no fault is installed

// The hook is tested again under the lock, since it may have been removed after the flag was read.
// It runs with the lock held, so a fault function must not call the two setters.
int InjectedFault(const std::string& path) {
  if (!g_writeFaultSet.load(std::memory_order_acquire)) return 0;
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  return g_writeFault ? g_writeFault(path) : 0;
}

void TellFailure(const std::string& path, const std::string& error) {
  WriteFailureObserver observer;
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    // Calling a copy outside the lock lets the observer replace itself or write files whose
    // failure is reported in turn.
    observer = g_failureObserver;
  }
  if (observer) observer(path, error);
}

// Opens a new file with a name not used yet: "<path>.tmp-<pid>-<n>"; returns its descriptor.
int CreateTempBeside(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(g_tempCounter++);
    // O_EXCL makes an existing file an error instead of opening it. Only that case tries the next
    // number; other errors return at once with errno left for the caller's message.
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  const int fd = CreateTempBeside(path_, tempPath_);
  if (fd < 0) {
    Fail("cannot create a temporary file beside " + path_, errno);
    // No file was created, so the name is dropped to keep Discard from deleting something this
    // writer does not own.
    tempPath_.clear();
    return;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    Fail("cannot open " + tempPath_, errno);
    // A failed fdopen does not take over the descriptor, so it has to be closed here.
    close(fd);
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// Keeps the first error only, so a follow-up failure neither hides the cause nor tells the
// observer twice.
void AtomicFileWriter::Fail(const std::string& what, int err) {
  failed_ = true;
  if (!error_.empty()) return;
  error_ = what + ": " + std::strerror(err);
  TellFailure(path_, error_);
}

// Clears what it releases and can therefore run repeatedly, as it does when Commit is followed by
// the destructor.
void AtomicFileWriter::Discard() {
  if (file_) {
    fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
  // One failure makes the writer refuse all later writes, so a file with a gap is never committed.
  if (!file_ || failed_) return false;
  if (size > 0 && fwrite(data, 1, size, file_) != size) {
    Fail("cannot write " + path_, errno);
    return false;
  }
  return true;
}

// The order matters: the rename comes last and only after each earlier step succeeded, so the
// destination is replaced only by a completely written file.
bool AtomicFileWriter::Commit() {
  if (!file_ || failed_) {
    Discard();
    return false;
  }
  // fsync sees only what has reached the system, so the C library's buffer must be emptied first.
  bool ok = fflush(file_) == 0;
  if (!ok) Fail("cannot write " + path_, errno);
  if (const int fault = ok ? InjectedFault(path_) : 0) {
    ok = false;
    Fail("cannot write " + path_, fault);
  }
  if (ok && fsync(fileno(file_)) != 0) {
    ok = false;
    Fail("cannot sync " + path_, errno);
  }
  const int closed = fclose(file_);
  // fclose releases the stream even when it reports an error; keeping the pointer would make
  // Discard close it again.
  file_ = nullptr;
  if (ok && closed != 0) {
    ok = false;
    Fail("cannot close " + path_, errno);
  }
  if (ok && rename(tempPath_.c_str(), path_.c_str()) != 0) {
    ok = false;
    Fail("cannot replace " + path_, errno);
  }
  // After the rename the temporary name is no longer this writer's, so Discard must find nothing
  // to delete.
  if (ok) tempPath_.clear();
  Discard();
  return ok;
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  AtomicFileWriter writer(path);
  // When Write fails Commit is skipped, and the writer's destructor removes the temporary file.
  const bool ok = writer.Write(bytes.data(), bytes.size()) && writer.Commit();
  if (!ok && error) *error = writer.Error();
  return ok;
}

bool IsStaleWriteTemp(std::string_view name, std::string* target) {
  // For "a.txt.tmp-4321-7" the mark is found at 5, the rest is "4321-7" and the target "a.txt".
  // Searching from the end keeps an earlier ".tmp-" as part of the target's name.
  const size_t tmp = name.rfind(".tmp-");
  if (tmp == std::string_view::npos || tmp == 0) return false;
  const std::string_view rest = name.substr(tmp + 5);
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
  const auto digits = [](std::string_view text) {
    // The limit of ten digits keeps std::stol from throwing where long has 64 bits; the process
    // id's range is checked after the conversion.
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pidText = rest.substr(0, dash);
  if (!digits(pidText) || !digits(rest.substr(dash + 1))) return false;
  const long pid = std::stol(std::string(pidText));
  // Process id 0 would make kill address the caller's own process group, and this process's own
  // files may still be in use.
  if (pid <= 0 || pid > INT32_MAX || pid == getpid()) return false;
  // Only a process that is gone leaves a temporary file for good.
  if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
  if (target) *target = std::string(name.substr(0, tmp));
  return true;
}

void SetWriteFailureObserver(WriteFailureObserver observer) {
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  g_failureObserver = std::move(observer);
}

void SetWriteFaultForTesting(std::function<int(const std::string& path)> fault) {
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  g_writeFaultSet.store(fault != nullptr, std::memory_order_release);
  g_writeFault = std::move(fault);
}
