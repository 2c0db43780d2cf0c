// Helpers shared by the fuzz targets: the input bytes as a file (the readers take paths) and the
// check that a fixed text field of a record ends in a NUL.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// A per-process path named with the tag, so parallel jobs do not share it: under TMPDIR when set,
// else in memory under /dev/shm (a disk-backed /tmp slows each run tenfold), else under /tmp.
inline std::string FuzzScratchPath(const char* tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  struct stat info;
  if (!(tmp && *tmp) && stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode)) dir = "/dev/shm";
  return dir + "/norvex_fuzz_" + std::to_string(getpid()) + "_" + tag;
}

// Writes the bytes to path, replacing it; aborts when the file cannot be written, since every
// later read would then test nothing.
inline void WriteFuzzInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

// A scratch path removed when the process ends normally (a crash leaves it, beside the fuzzer's
// own copy of the input).
struct FuzzScratchFile {
  std::string path;
  explicit FuzzScratchFile(std::string p) : path(std::move(p)) {}
  ~FuzzScratchFile() { std::remove(path.c_str()); }
};

// The bytes in this process's scratch file for the tag; returns its path.
inline const std::string& FuzzInputFile(const char* tag, const uint8_t* data, size_t size) {
  static const FuzzScratchFile file(FuzzScratchPath(tag));
  WriteFuzzInput(file.path, data, size);
  return file.path;
}

// Aborts unless the fixed text field holds a NUL.
template <size_t N>
void CheckTerminated(const char (&field)[N]) {
  if (std::memchr(field, '\0', N) == nullptr) std::abort();
}
