// Writing a file through a temporary file in the same folder that is renamed into place, so that
// a failed or interrupted write never destroys the previous file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class AtomicFileWriter {
 public:
  // Creates the temporary file beside `path`; check IsOpen() and Error().
  explicit AtomicFileWriter(std::string path);
  // Removes the temporary file unless Commit() succeeded.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The open temporary file, for writers that stream with the C library; null when not open.
  FILE* File() const { return file_; }
  bool Write(const void* data, size_t size);
  // Flushes, syncs and closes the temporary file and renames it over the destination.
  bool Commit();
  // Why opening, writing or committing failed; empty while all went well.
  const std::string& Error() const { return error_; }

 private:
  void Fail(const std::string& what, int err);
  void Discard();

  std::string path_;
  std::string tempPath_;
  FILE* file_ = nullptr;
  bool failed_ = false;
  std::string error_;
};

// Writes `bytes` as the whole content of `path` through AtomicFileWriter; false (with `error`
// set when given) when anything failed, the previous file then being untouched.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// Whether `name` (a file name without folder) is the temporary file of a write that a process
// which has ended left behind ("<target>.tmp-<pid>-<n>"); *target then holds the destination's
// name. A write of a process still running is never stale.
bool IsStaleWriteTemp(std::string_view name, std::string* target = nullptr);

// Every failed write is told to the one observer installed, with the destination and the writer's
// error text (an unattended run collects the outputs it could not write). Null removes it; the
// observer may be called from any thread.
using WriteFailureObserver = std::function<void(const std::string& path, const std::string& error)>;
void SetWriteFailureObserver(WriteFailureObserver observer);
// For tests: when `fault` gives a nonzero error number for a destination, committing that file
// fails as the system would with that error (a full disk, say). Null removes it.
void SetWriteFaultForTesting(std::function<int(const std::string& path)> fault);
