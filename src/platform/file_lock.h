// An advisory lock (flock) on a file, held for the life of the object. The kernel releases it when
// the process ends in any way, so a lock left by a killed process never blocks the next one.
#pragma once

#include <memory>
#include <string>

namespace platform {

class FileLock {
 public:
  // Takes the lock on `path` without waiting, creating the file when missing, and writes this
  // process's id into it. Null when it is held by another open of the file (in this process or
  // another): *holderPid then tells the process id the holder wrote (0 when unknown). Null with
  // *error (the file and the system's reason) when the file cannot be opened or locked.
  static std::unique_ptr<FileLock> TryAcquire(const std::string& path, int* holderPid, std::string* error);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  const std::string& Path() const { return path_; }

 private:
  FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::string path_;
  int fd_ = -1;
};

}  // namespace platform
