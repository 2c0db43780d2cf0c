// Folder and file operations, whole-file and in-memory line reading, and bounded text copies.
// None of them shows a message: failures come back as false, null or an empty text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// True when a file or folder exists at path.
bool FileExists(const std::string& path);
// True when path exists and is a folder.
bool DirExists(const std::string& path);
// True when path is a regular file or a link to one (not a folder, device, pipe or dangling link),
// so that reading it cannot block.
bool IsRegularFile(const std::string& path);
// True when a folder is there already; false when something else is in the way; otherwise creates
// the folder (its parent must exist) and returns whether that worked.
bool CreateDir(const std::string& path);
// The folder listing of every subsystem: the names (not paths) of the entries directly in the
// folder, hidden ones included, in the order the file system lists them; with excludeSubDir the
// entries that are folders (links to folders too) are left out. Empty for an empty path or a folder
// that cannot be listed, even part way; *listed, when given, tells that case from an empty folder.
std::vector<std::string> GetDirectoryContents(const std::string& folder, bool excludeSubDir,
                                              bool* listed = nullptr);
// Removes everything inside the folder and, with removeDir, the folder itself; true only when every
// removal succeeded. False, removing nothing, when path is missing or is not a folder.
bool DeleteDir(const std::string& path, bool removeDir);
// Why CanAccessPath refused a path: 4 "Path not found (or wrong type).", 513 "File is not executable
// (or not permitted).", 257 "No permission to read the executable.", or the folder listing's own
// error number and message.
struct PathAccessError {
  int code = 0;
  std::string description;
};
// wantDir: path is a folder whose contents can be listed. Otherwise: path is a file (not a folder)
// that may be run and read. On refusal *error, when given, tells why.
bool CanAccessPath(const std::string& path, bool wantDir, PathAccessError* error);
// Removes the file or folder at path when there is one.
void DeleteFileIfExists(const std::string& path);
// Copies src over dst (replacing it); dst is left untouched when the copy fails.
bool CopyFileOverwrite(const std::string& src, const std::string& dst);
// out := the file's bytes; false, with out empty, when it is not a readable file.
bool ReadTextFile(const std::string& path, std::string& out);

// Reads the next line of the NUL-terminated text at *cursor as a file line reader would: copies up
// to and including the next "\n", or until size-1 characters or the end of the text, terminates
// buf and moves *cursor past what was copied. Returns buf, or null when nothing was copied.
char* ReadLineFromMemory(char* buf, int size, const char** cursor);
// Removes one trailing "\n" and then one trailing "\r".
void StripLineEnd(char* text);
// Copies at most n-1 characters of src and always terminates dst (empty for n below 2).
void CopyTextBounded(char* dst, const char* src, int n);

// Terminates a fixed text field of a record read from a file in its last byte.
template <size_t N>
void TerminateText(char (&field)[N]) {
  static_assert(N > 0);
  field[N - 1] = '\0';
}
// The text of a fixed text field: up to its first NUL, or all of it when it has none.
template <size_t N>
std::string_view FixedText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}
