// Folder, file and text helpers over std::filesystem and the C library.
#include "core/file_utils.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "platform/file_ptr.h"

namespace fs = std::filesystem;

namespace {

// Streams a regular file into the writer; false on any read or write failure.
bool CopyInto(const std::string& src, AtomicFileWriter& writer) {
  FilePtr in(fopen(src.c_str(), "rb"));
  if (!in) return false;
  char buffer[1 << 16];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    if (!writer.Write(buffer, n)) return false;
  }
  // fread returns 0 both at the end and on an error; without this test a cut-off copy would pass
  // as complete.
  return !ferror(in.get());
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool DirExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDir(const std::string& path) {
  std::error_code ec;
  // Looked up first because create_directory also returns false for a folder that is already
  // there.
  const auto status = fs::status(path, ec);
  if (fs::exists(status)) return fs::is_directory(status);
  return fs::create_directory(path, ec) && !ec;
}

std::vector<std::string> GetDirectoryContents(const std::string& folder, bool excludeSubDir, bool* listed) {
  std::vector<std::string> names;
  // Set before the first return, so that each early exit reports the folder as not listed.
  if (listed) *listed = false;
  if (folder.empty()) return names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, so an entry whose type cannot be read stays in the list instead of
    // ending the loop.
    std::error_code typeError;
    if (excludeSubDir && it->is_directory(typeError)) continue;
    names.push_back(it->path().filename().string());
  }
  // A failed increment also ends the loop, so names gathered up to then are dropped here.
  if (ec) return {};
  if (listed) *listed = true;
  return names;
}

bool DeleteDir(const std::string& path, bool removeDir) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return false;
  bool allRemoved = true;
  fs::directory_iterator it(path, ec);
  if (ec) return false;
  for (const auto& entry : it) {
    // Each entry has its own error, so one that cannot be removed does not stop the others.
    std::error_code removeEc;
    fs::remove_all(entry.path(), removeEc);
    if (removeEc) allRemoved = false;
  }
  if (removeDir) {
    // remove takes only an empty folder, so an entry left behind above makes this fail too.
    fs::remove(path, ec);
    if (ec) allRemoved = false;
  }
  return allRemoved;
}

namespace {

bool Refuse(PathAccessError* error, int code, std::string description) {
  if (error) *error = {code, std::move(description)};
  return false;
}

}  // namespace

bool CanAccessPath(const std::string& path, bool wantDir, PathAccessError* error) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  // Existence is tested separately: a missing path is "not a folder" and would otherwise pass when
  // wantDir is false.
  if (!fs::exists(status) || fs::is_directory(status) != wantDir) {
    return Refuse(error, 4, "Path not found (or wrong type).");
  }
  if (wantDir) {
    fs::directory_iterator listing(path, ec);
    // Walks to the end because a listing can still fail after it was opened.
    for (; !ec && listing != fs::directory_iterator(); listing.increment(ec)) {
    }
    return ec ? Refuse(error, ec.value(), ec.message()) : true;
  }
  // Tested before reading, so a file lacking both permissions reports 513.
  if (access(path.c_str(), X_OK) != 0) return Refuse(error, 513, "File is not executable (or not permitted).");
  if (access(path.c_str(), R_OK) != 0) return Refuse(error, 257, "No permission to read the executable.");
  return true;
}

void DeleteFileIfExists(const std::string& path) {
  std::error_code ec;
  // A folder goes with all its contents; of a symbolic link only the link is removed.
  fs::remove_all(path, ec);
}

bool CopyFileOverwrite(const std::string& src, const std::string& dst) {
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) return false;
  AtomicFileWriter writer(dst);
  // Commit runs only after the whole source was copied, which is what keeps dst intact on a
  // failure.
  return CopyInto(src, writer) && writer.Commit();
}

bool ReadTextFile(const std::string& path, std::string& out) {
  out.clear();
  std::error_code ec;
  // On Linux fopen can open a folder for reading and only the read fails, so folders are turned
  // away first.
  if (fs::is_directory(path, ec)) return false;
  FilePtr in(fopen(path.c_str(), "rb"));
  if (!in) return false;
  char buffer[1 << 16];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, in.get())) > 0) out.append(buffer, n);
  if (ferror(in.get())) {
    out.clear();
    return false;
  }
  return true;
}

char* ReadLineFromMemory(char* buf, int size, const char** cursor) {
  if (!buf || size < 2 || !cursor || !*cursor) return nullptr;
  const char* p = *cursor;
  int n = 0;
  // Leaves room for the terminator. With size 4, "abcde\n" is read as "abc", then "de\n", then
  // null.
  while (n < size - 1 && p[n] != '\0') {
    buf[n] = p[n];
    if (p[n++] == '\n') break;
  }
  buf[n] = '\0';
  if (n == 0) return nullptr;
  *cursor = p + n;
  return buf;
}

void StripLineEnd(char* text) {
  if (!text) return;
  size_t len = std::strlen(text);
  // len shrinks with the first cut, so the second test sees the character before the "\n": "a\r\n"
  // becomes "a", while "a\n\r" loses only its "\r".
  if (len > 0 && text[len - 1] == '\n') text[--len] = '\0';
  if (len > 0 && text[len - 1] == '\r') text[--len] = '\0';
}

void CopyTextBounded(char* dst, const char* src, int n) {
  if (!dst || n < 1) return;
  size_t count = 0;
  // Looks at no more than n-1 characters, so a longer src needs no terminator: n = 4 copies "abc"
  // of "abcdef".
  if (src && n >= 2) count = strnlen(src, static_cast<size_t>(n - 1));
  // Also keeps a null src away from memcpy.
  if (count > 0) std::memcpy(dst, src, count);
  dst[count] = '\0';
}
