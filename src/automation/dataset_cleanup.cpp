// Which siblings of a dataset folder are outputs of earlier runs, and their removal.
#include "automation/dataset_cleanup.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "platform/file_lock.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStepLetters = "cdamztso";

// A file the auto-run writes into its output folder: stem and extension, and whether command-line
// review writes it with "-cm" before the extension too.
struct OutputFile {
  std::string_view stem, extension;
  bool reviewForm;
};
constexpr OutputFile kAutoRunFiles[] = {
    {"done", ".txt", true},
    {"track_list_all", ".trk", true},
    {"track_list_only_known", ".trk", true},
    {"track_list_only_unknown", ".trk", true},
    {"tracks_ascii_all", ".csv", true},
    {"tracks_ascii_only_known", ".csv", true},
    {"tracks_ascii_only_unknown", ".csv", true},
    {"generated_obs_all", ".txt", true},
    {"generated_obs_only_known", ".txt", true},
    {"generated_obs_only_unknown", ".txt", true},
    {"generated_obs_only_known_with_designations", ".txt", false},
    {"zero-motion", ".fits", false},
    {"saved-dataset-ephem", ".dat", false},
    {"saved-obs-file", ".txt", false},
};

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// "t%05i": one track's folder below "tracks".
bool IsTrackFolderName(std::string_view name) { return name.size() == 6 && name[0] == 't' && AllDigits(name.substr(1)); }

// What a track's folder holds: "observations.obs" and the snapshots "z%02i_full_stack[_mean].png"
// and "z%02i_s%02i[_mean].png".
bool IsTrackFileName(std::string_view name) {
  if (name == "observations.obs") return true;
  if (name.size() < 8 || name[0] != 'z' || !AllDigits(name.substr(1, 2)) || name[3] != '_') return false;
  std::string_view rest = name.substr(4);
  if (rest.size() < 4 || rest.substr(rest.size() - 4) != ".png") return false;
  rest.remove_suffix(4);
  if (rest.size() >= 5 && rest.substr(rest.size() - 5) == "_mean") rest.remove_suffix(5);
  return rest == "full_stack" || (rest.size() == 3 && rest[0] == 's' && AllDigits(rest.substr(1)));
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

using Log = std::function<void(const std::string&)>;
using NameRule = std::function<bool(std::string_view)>;

bool IsRunFileName(std::string_view name) { return IsAutoRunOutputName(name) || name == kOutputWriteCheckName; }
bool IsTracksFolderName(std::string_view name) { return name == "tracks" || name == "tracks-cm"; }

// Whether a run holds `folder` as its dataset now.
bool IsDatasetOfARunningRun(const fs::path& folder) {
  const std::string lock = DatasetLockFile(folder.string());
  if (!IsFile(lock)) return false;
  int holder = 0;
  std::string error;
  return platform::FileLock::TryAcquire(lock, &holder, &error) == nullptr && error.empty();
}

// Deletes a file or an empty folder; false, with a log line, when it stays.
bool RemoveEntry(const fs::path& entry, const std::string& caller, const Log& log) {
  std::error_code ec;
  fs::remove(entry, ec);
  if (!ec) {
    log(caller + ": Deleted '" + entry.string() + "'");
    return true;
  }
  log(caller + ": Unable to delete '" + entry.string() + "'");
  return false;
}

// Removes the files of `folder` that `isFile` names and the folders that `isFolder` names once
// `inner` has emptied them; everything else stays with a log line, the marker without one. Whether
// `folder` holds nothing but its marker now.
bool RemoveNamed(const fs::path& folder, const NameRule& isFile, const NameRule& isFolder,
                 const std::function<bool(const fs::path&)>& inner, const std::string& caller, const Log& log) {
  std::error_code ec;
  std::vector<fs::path> entries;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    log(caller + ": Unable to retrieve contents of '" + folder.string() + "'");
    return false;
  }
  bool empty = true;
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    if (name == kOutputDirMarker && IsFile(entry)) continue;
    // What a killed run was writing: the temporary file of one of these outputs, or of the marker.
    std::string target;
    const bool staleTemp = IsStaleWriteTemp(name, &target) && (isFile(target) || target == kOutputDirMarker);
    if (isFolder(name) && IsFolder(entry)) {
      if (!inner(entry) || !RemoveEntry(entry, caller, log)) empty = false;
    } else if ((isFile(name) || staleTemp) && IsFile(entry)) {
      if (!RemoveEntry(entry, caller, log)) empty = false;
    } else {
      log(caller + ": Kept '" + entry.string() + "' (not written by Norvex)");
      empty = false;
    }
  }
  return empty;
}

// The folder that holds the dataset folder; "/" for a folder at the root, "." without a folder part.
std::string ParentOf(const std::string& datasetPath) {
  const std::string folder = GetPathDirectory(datasetPath);
  if (!folder.empty()) return folder;
  return !datasetPath.empty() && datasetPath[0] == '/' ? "/" : ".";
}

}  // namespace

bool IsOutputFolderSuffix(std::string_view name, std::string_view entry) {
  if (entry.size() < 3 || entry.size() <= name.size()) return false;
  for (size_t i = name.size(); i < entry.size(); ++i) {
    if (entry[i] != '_' && entry[i - 1] != '_') return false;
  }
  return true;
}

int StepSuffixCount(std::string_view name, std::string_view entry) {
  if (entry.size() <= name.size() || entry.substr(0, name.size()) != name) return 0;
  const std::string_view rest = entry.substr(name.size());
  if (rest.size() % 2 != 0) return 0;
  for (size_t i = 0; i < rest.size(); i += 2) {
    if (rest[i] != '_' || kStepLetters.find(rest[i + 1]) == std::string_view::npos) return 0;
  }
  return static_cast<int>(rest.size() / 2);
}

bool IsEarlierRunOutputName(std::string_view name, std::string_view entry) {
  return !name.empty() && IsOutputFolderSuffix(name, entry) && StepSuffixCount(name, entry) > 0;
}

std::string DatasetLockFile(const std::string& datasetPath) {
  const fs::path path(datasetPath);
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return (parent / ("." + path.filename().string() + ".norvex-lock")).string();
}

std::string FirstRunOutputIn(const fs::path& folder) {
  // In name order, so that the same folder always names the same file.
  const auto sorted = [](const fs::path& dir) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  for (const fs::path& entry : sorted(folder)) {
    const std::string name = entry.filename().string();
    if (IsRunFileName(name) && IsFile(entry)) return name;
    if (!IsTracksFolderName(name) || !IsFolder(entry)) continue;
    for (const fs::path& track : sorted(entry)) {
      const std::string trackName = track.filename().string();
      if (!IsTrackFolderName(trackName) || !IsFolder(track)) continue;
      for (const fs::path& file : sorted(track)) {
        const std::string fileName = file.filename().string();
        if (IsTrackFileName(fileName) && IsFile(file)) return name + "/" + trackName + "/" + fileName;
      }
    }
  }
  return {};
}

bool IsAutoRunOutputName(std::string_view name) {
  for (const OutputFile& file : kAutoRunFiles) {
    if (name.size() < file.stem.size() + file.extension.size() || name.substr(0, file.stem.size()) != file.stem ||
        name.substr(name.size() - file.extension.size()) != file.extension) {
      continue;
    }
    const std::string_view middle = name.substr(file.stem.size(), name.size() - file.stem.size() - file.extension.size());
    if (middle.empty() || (file.reviewForm && middle == "-cm")) return true;
  }
  return false;
}

bool RemoveRunOutputs(const fs::path& folder, bool stepImages, const std::string& caller, const Log& log) {
  const auto isFile = [stepImages](std::string_view name) {
    return IsRunFileName(name) || (stepImages && IsFitsExtension(name));
  };
  const auto trackFolder = [&caller, &log](const fs::path& path) {
    return RemoveNamed(path, IsTrackFileName, [](std::string_view) { return false; }, nullptr, caller, log);
  };
  const auto tracks = [&caller, &log, &trackFolder](const fs::path& path) {
    return RemoveNamed(path, [](std::string_view) { return false; }, IsTrackFolderName, trackFolder, caller, log);
  };
  return RemoveNamed(folder, isFile, IsTracksFolderName, tracks, caller, log);
}

bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log) {
  const std::string name = GetPathFilename(datasetPath);
  const std::filesystem::path parent = ParentOf(datasetPath);
  bool listed = false;
  const std::vector<std::string> entries = GetDirectoryContents(parent.string(), false, &listed);
  if (!listed) {
    log("CleanEnvironment: Failed to get contents of parent directory.");
    return false;
  }
  for (const std::string& entry : entries) {
    if (!IsEarlierRunOutputName(name, entry)) continue;
    const fs::path path = parent / entry;
    if (!IsFolder(path)) {
      log("CleanEnvironment: Kept '" + path.string() + "' (not a folder Norvex wrote)");
      continue;
    }
    if (!HasOutputDirMarker(path.string())) {
      log("CleanEnvironment: Kept '" + path.string() + "' whole (it holds no '" + kOutputDirMarker +
          "', so Norvex did not make it)");
      continue;
    }
    // Whose outputs these are: the dataset the marker names. Without a name, "night_a_o" may as
    // well be the run's on the dataset "night_a" as this one's.
    const std::string owner = OutputFolderOwner(path.string());
    if (!owner.empty() && owner != name) {
      log("CleanEnvironment: Kept '" + path.string() + "' whole (Norvex made it for the dataset '" + owner + "')");
      continue;
    }
    if (owner.empty() && StepSuffixCount(name, entry) > 1) {
      log("CleanEnvironment: Kept '" + path.string() +
          "' whole (its marker names no dataset, and a run on another dataset beside it may have made it)");
      continue;
    }
    if (IsDatasetOfARunningRun(path)) {
      log("CleanEnvironment: Kept '" + path.string() + "' whole (another run is working on it as its dataset)");
      continue;
    }
    // The auto-run's folders end in "_o"; the others are processing steps', whose images go too.
    const std::string_view suffix = std::string_view(entry).substr(entry.size() - 2);
    const bool autoRunFolder = suffix == "_o" || suffix == "_O";
    if (!RemoveRunOutputs(path, !autoRunFolder, "CleanEnvironment", log)) continue;
    // The dataset's own output folder is used again at once: it stays with its permissions.
    if (entry == name + "_o") continue;
    if (RemoveIfOnlyMarker(path.string())) {
      log("CleanEnvironment: Deleted '" + path.string() + "'");
    } else {
      log("CleanEnvironment: Unable to delete '" + path.string() + "'");
    }
  }
  return true;
}
