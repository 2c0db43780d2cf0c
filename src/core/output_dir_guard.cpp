// The checks before a step's output folder is emptied, and its creation.
#include "core/output_dir_guard.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/folder_relations.h"

namespace fs = std::filesystem;

namespace {

bool IsEmptyDir(const fs::path& dir) {
  std::error_code ec;
  return fs::is_empty(dir, ec) && !ec;
}

bool RefuseOutputDir(std::string* reason, const std::string& dir, const char* why) {
  if (reason) *reason = "The output folder " + dir + " " + why + "; it was not emptied.";
  return false;
}

constexpr std::string_view kOwnerLead = "Dataset: ";

std::mutex g_ownerMutex;
std::string g_owner;  // guarded by g_ownerMutex

std::string CurrentOwner() {
  std::lock_guard<std::mutex> lock(g_ownerMutex);
  return g_owner;
}

bool WriteMarker(const fs::path& dir, std::string* error = nullptr) {
  std::string text = "Made by Norvex for its outputs; a later run may remove what Norvex wrote here.\n";
  if (const std::string owner = CurrentOwner(); !owner.empty()) text += std::string(kOwnerLead) + owner + "\n";
  return WriteFileAtomic((dir / kOutputDirMarker).string(),
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// The marker, or the temporary file of a marker write that a process which has ended left
// behind.
bool IsMarkerOrItsStaleTemp(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
  const std::string name = entry.path().filename().string();
  std::string target;
  return name == kOutputDirMarker || (IsStaleWriteTemp(name, &target) && target == kOutputDirMarker);
}

// Removes `dir` when it holds nothing but the marker and stale temporary files of it.
bool RemoveIfOnlyMarkerFiles(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> files;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!IsMarkerOrItsStaleTemp(*it)) return false;
    files.push_back(it->path());
  }
  if (ec) return false;
  for (const fs::path& file : files) fs::remove(file, ec);
  return fs::remove(dir, ec) && !ec;
}

// The name under which `dir` is made before it is renamed into place: the name and "_", so that
// a folder watcher's dataset base name stays the same.
std::string InTheMakingName(const fs::path& dir) { return dir.filename().string() + "_"; }

// The folders in which runs that have ended were making `dir` when they stopped: each holds at
// most the marker, and goes.
void RemoveStaleFoldersInTheMaking(const fs::path& dir) {
  std::error_code ec;
  const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
  const std::string making = InTheMakingName(dir);
  fs::directory_iterator it(parent, ec);
  std::vector<fs::path> stale;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string target;
    std::error_code typeError;
    if (IsStaleWriteTemp(it->path().filename().string(), &target) && target == making &&
        it->is_directory(typeError) && !it->is_symlink(typeError)) {
      stale.push_back(it->path());
    }
  }
  for (const fs::path& folder : stale) RemoveIfOnlyMarkerFiles(folder);
}

// Removes every entry of `dir` except its marker; whether all went.
bool EmptyKeepingMarker(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> entries;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename() != kOutputDirMarker) entries.push_back(it->path());
  }
  if (ec) return false;
  bool all = true;
  for (const fs::path& entry : entries) {
    std::error_code removeError;
    fs::remove_all(entry, removeError);
    if (removeError) all = false;
  }
  return all;
}

std::atomic<unsigned> g_folderCounter{0};

}  // namespace

void SetOutputFolderOwner(const std::string& datasetName) {
  std::lock_guard<std::mutex> lock(g_ownerMutex);
  g_owner = datasetName;
}

std::string OutputFolderOwner(const std::string& dir) {
  if (!HasOutputDirMarker(dir)) return {};
  std::ifstream in(fs::path(dir) / kOutputDirMarker, std::ios::binary);
  std::string line;
  // The marker is two short lines; a longer file is not one this program wrote.
  for (int i = 0; i < 4 && std::getline(in, line); ++i) {
    if (line.rfind(kOwnerLead, 0) == 0) return line.substr(kOwnerLead.size());
  }
  return {};
}

bool MarkOutputFolder(const std::string& dir, std::string* error) {
  std::string why;
  if (WriteMarker(dir, &why)) return true;
  if (error) *error = "The output folder " + dir + " could not be written to: " + why;
  return false;
}

bool HasOutputDirMarker(const std::string& dir) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(fs::path(dir) / kOutputDirMarker, ec))) return true;
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return false;
  // A run killed while it wrote the marker left its temporary file: the folder is the program's,
  // and the marking is finished now.
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename() == kOutputDirMarker || !IsMarkerOrItsStaleTemp(*it)) continue;
    std::error_code renameError;
    fs::rename(it->path(), fs::path(dir) / kOutputDirMarker, renameError);
    return !renameError;
  }
  return false;
}

bool CreateOutputFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return true;
    if (error) *error = "The output folder " + dir + " could not be created: a file of that name is in the way.";
    return false;
  }
  // The folder is made and marked under another name and then renamed into place, so that it
  // never stands without its marker, whenever the process is killed.
  const fs::path path = fs::path(dir).lexically_normal();
  const fs::path target = path.filename().empty() ? path.parent_path() : path;
  RemoveStaleFoldersInTheMaking(target);
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::path making;
  for (int attempt = 0;; ++attempt) {
    making = parent / (InTheMakingName(target) + ".tmp-" + std::to_string(getpid()) + "-" +
                       std::to_string(g_folderCounter++));
    if (::mkdir(making.c_str(), 0777) == 0) break;
    if (errno != EEXIST || attempt == 100) {
      if (error) *error = "The output folder " + dir + " could not be created: " + std::strerror(errno);
      return false;
    }
  }
  std::string why;
  if (!WriteMarker(making, &why)) {
    RemoveIfOnlyMarkerFiles(making);
    if (error) *error = "The output folder " + dir + " could not be written to: " + why;
    return false;
  }
  int err = ::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (err == EINVAL && !fs::exists(fs::symlink_status(target, ec))) {
    // A file system without the no-replace rename: a plain one, the folder being still missing.
    err = ::rename(making.c_str(), target.c_str()) == 0 ? 0 : errno;
  }
  if (err == 0) return true;
  RemoveIfOnlyMarkerFiles(making);
  if ((err == EEXIST || err == ENOTEMPTY) && fs::is_directory(dir, ec)) return true;  // made meanwhile by someone else
  if (error) *error = "The output folder " + dir + " could not be created: " + std::strerror(err);
  return false;
}

bool RemoveIfOnlyMarker(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return false;
  return RemoveIfOnlyMarkerFiles(dir);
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
  if (HasOutputDirMarker(out.string())) {
    // A folder made for another dataset's run holds that run's results.
    const std::string owner = OutputFolderOwner(out.string());
    const std::string self = CurrentOwner();
    if (owner.empty() || self.empty() || owner == self) return true;
    if (reason) {
      *reason = "The output folder " + dir + " holds the outputs of a run on the dataset '" + owner +
                "'; it was not emptied. Choose another output folder, or empty this one by hand.";
    }
    return false;
  }
  if (IsEmptyDir(out)) return true;
  // A folder's name says nothing of whose it is: a user's "night_c" is as much theirs as "results".
  if (reason) {
    *reason = "The output folder " + dir +
              " holds files that Norvex did not write; it was not emptied. Choose another output folder, or "
              "empty this one by hand.";
  }
  return false;
}

bool PrepareOutputDir(const std::string& dir, const std::string& inputDir, bool emptyFirst, std::string* error) {
  if (!CheckOutputIsNotInput(dir, inputDir, error)) return false;
  if (emptyFirst && FileExists(dir)) {
    if (!MayEmptyOutputDir(dir, inputDir, error)) return false;
    // Marked before anything goes: a run killed while emptying leaves a folder a later run may
    // empty again.
    if (!HasOutputDirMarker(dir) && !WriteMarker(dir)) {
      if (error) *error = "The output folder " + dir + " could not be written to.";
      return false;
    }
    if (!EmptyKeepingMarker(dir)) {
      if (error) *error = "The output folder " + dir + " could not be emptied.";
      return false;
    }
  }
  if (!DirExists(dir)) return CreateOutputFolder(dir, error);
  return true;
}
