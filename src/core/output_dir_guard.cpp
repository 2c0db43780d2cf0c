// The checks before a step's output folder is emptied, and its creation.
#include "core/output_dir_guard.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/folder_relations.h"
#include "core/settings_img_dir.h"

namespace fs = std::filesystem;

namespace {

bool IsInputPlusStepSuffix(const fs::path& dir, const fs::path& inputDir) {
  for (const char* suffix : kStepSuffixes) {
    if (dir == fs::path(inputDir.string() + suffix)) return true;
  }
  return false;
}

bool IsEmptyDir(const fs::path& dir) {
  std::error_code ec;
  return fs::is_empty(dir, ec) && !ec;
}

bool RefuseOutputDir(std::string* reason, const std::string& dir, const char* why) {
  if (reason) *reason = "The output folder " + dir + " " + why + "; it was not emptied.";
  return false;
}

bool WriteMarker(const fs::path& dir, std::string* error = nullptr) {
  static constexpr char kText[] = "Made by Norvex for its outputs; a later run may remove what Norvex wrote here.\n";
  return WriteFileAtomic((dir / kOutputDirMarker).string(),
                         std::span(reinterpret_cast<const uint8_t*>(kText), sizeof kText - 1), error);
}

}  // namespace

bool HasOutputDirMarker(const std::string& dir) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(fs::path(dir) / kOutputDirMarker, ec));
}

bool CreateOutputFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return true;
    if (error) *error = "The output folder " + dir + " could not be created: a file of that name is in the way.";
    return false;
  }
  if (::mkdir(dir.c_str(), 0777) != 0) {
    if (errno == EEXIST && fs::is_directory(dir, ec)) return true;  // made meanwhile by someone else
    if (error) *error = "The output folder " + dir + " could not be created: " + std::strerror(errno);
    return false;
  }
  std::string why;
  if (!WriteMarker(dir, &why)) {
    if (error) *error = "The output folder " + dir + " could not be written to: " + why;
    return false;
  }
  return true;
}

bool RemoveIfOnlyMarker(const std::string& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return false;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename() != kOutputDirMarker) return false;
  }
  if (ec) return false;
  fs::remove(fs::path(dir) / kOutputDirMarker, ec);
  return fs::remove(dir, ec) && !ec;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  // A folder that does not exist yet is no other folder.
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

bool CheckOutputIsNotInput(const std::string& outputDir, const std::string& inputDir, std::string* error) {
  if (!IsSameFolder(outputDir, inputDir)) return true;
  if (error) {
    *error = "The output folder '" + outputDir + "' is the input folder '" + inputDir +
             "'; nothing is written there.";
  }
  return false;
}

bool MayEmptyOutputDir(const std::string& dir, const std::string& inputDir, std::string* reason) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(dir, ec);
  if (fs::is_symlink(status)) return RefuseOutputDir(reason, dir, "is a symbolic link");
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) return RefuseOutputDir(reason, dir, "is not a folder");

  const fs::path out = ResolvedPath(dir);
  const fs::path input = ResolvedPath(inputDir);
  if (out == out.root_path()) return RefuseOutputDir(reason, dir, "is the root folder");
  if (!inputDir.empty() && IsSameOrInside(input, out)) return RefuseOutputDir(reason, dir, "holds the input images");
  if (const char* home = std::getenv("HOME"); home && *home && IsSameOrInside(ResolvedPath(home), out)) {
    return RefuseOutputDir(reason, dir, "is or holds the home folder");
  }
  if (HasOutputDirMarker(out.string()) || IsEmptyDir(out) || (!inputDir.empty() && IsInputPlusStepSuffix(out, input))) {
    return true;
  }
  return RefuseOutputDir(reason, dir, "holds files that Norvex did not write");
}

bool PrepareOutputDir(const std::string& dir, const std::string& inputDir, bool emptyFirst, std::string* error) {
  if (!CheckOutputIsNotInput(dir, inputDir, error)) return false;
  bool mark = false;
  if (emptyFirst && FileExists(dir)) {
    if (!MayEmptyOutputDir(dir, inputDir, error)) return false;
    if (!DeleteDir(dir, false)) {
      if (error) *error = "The output folder " + dir + " could not be emptied.";
      return false;
    }
    mark = true;
  }
  if (!DirExists(dir)) return CreateOutputFolder(dir, error);
  if (mark && !WriteMarker(dir)) {
    if (error) *error = "The output folder " + dir + " could not be written to.";
    return false;
  }
  return true;
}
