// The advisory file lock.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The process id a holder wrote into the lock file; 0 when there is none.
int ReadHolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 && pid < (1L << 30) ? static_cast<int>(pid) : 0;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::string& path, int* holderPid, std::string* error) {
  if (holderPid) *holderPid = 0;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      if (holderPid) *holderPid = ReadHolderPid(fd);
    } else if (error) {
      *error = "cannot lock " + path + ": " + std::strerror(err);
    }
    close(fd);
    return nullptr;
  }
  // Without the id the lock holds all the same; a second run then names no process.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FileLock>(new FileLock(path, fd));
}

FileLock::~FileLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace platform
