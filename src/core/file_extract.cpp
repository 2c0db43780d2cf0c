// gzip/gunzip through platform::ChildProcess, checked by the file they must leave behind.
#include "core/file_extract.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGzip = "/usr/bin/gzip";
constexpr const char* kGunzip = "/usr/bin/gunzip";

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Runs `tool -f -- input` in the input's folder and checks that `output` appeared.
bool RunGzipTool(const char* tool, const fs::path& input, const fs::path& output, std::string* error) {
  // The input is checked before the old output is removed, so a mistyped path does not cost an
  // existing file.
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) {
    SetError(error, "File not found: " + input.string());
    return false;
  }
  fs::remove(output, ec);
  // The removal's own error is ignored; what counts is whether something still stands there, such
  // as a folder with contents.
  if (fs::exists(output, ec)) {
    SetError(error, "Cannot replace " + output.string());
    return false;
  }
  platform::ChildOptions options;
  options.workingDir = input.parent_path().string();
  // -f keeps the tool from stopping to ask, and -- ends its options. On success the tool itself
  // deletes the input.
  const auto result = platform::ChildProcess::Run({tool, "-f", "--", input.string()}, options);
  if (!result.Succeeded()) {
    // The reason falls back from error to err to the exit status, so the message does not end
    // blank.
    std::string why = !result.error.empty() ? result.error : result.err;
    if (why.empty()) why = "exit status " + std::to_string(result.exitStatus);
    SetError(error, std::string(tool) + " failed on " + input.string() + ": " + why);
    return false;
  }
  if (!fs::is_regular_file(output, ec)) {
    SetError(error, std::string(tool) + " left no file " + output.string());
    return false;
  }
  return true;
}

}  // namespace

bool FileExtract::ExtractFile(const std::string& path, std::string* error) {
  std::error_code ec;
  const fs::path input = fs::absolute(path, ec);
  if (ec || input.extension() != ".gz" || input.stem().empty()) {
    SetError(error, "Not a .gz file: " + path);
    return false;
  }
  fs::path output = input;
  // Drops the last extension only: "a.tar.gz" becomes "a.tar".
  output.replace_extension();
  return RunGzipTool(kGunzip, input, output, error);
}

bool FileExtract::CompressFile(const std::string& path, std::string* error) {
  std::error_code ec;
  const fs::path input = fs::absolute(path, ec);
  if (ec || path.empty()) {
    SetError(error, "File not found: " + path);
    return false;
  }
  // Appends to the whole name; replace_extension would turn "a.fit" into "a.gz".
  return RunGzipTool(kGzip, input, fs::path(input.string() + ".gz"), error);
}
