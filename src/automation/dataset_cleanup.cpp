// Which siblings of a dataset folder are outputs of earlier runs, and their removal.
#include "automation/dataset_cleanup.h"

#include <fstream>
#include <strings.h>
#include <system_error>
#include <vector>

#include "core/path_utils.h"

namespace {

constexpr std::string_view kStepLetters = "cdamztso";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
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

bool IsStepOutputName(std::string_view name, std::string_view entry) {
  if (!StartsWithIgnoringCase(entry, name) || entry.size() == name.size()) return false;
  const std::string_view rest = entry.substr(name.size());
  if (rest.size() % 2 != 0) return false;
  for (size_t i = 0; i < rest.size(); i += 2) {
    if (rest[i] != '_' || kStepLetters.find(rest[i + 1]) == std::string_view::npos) return false;
  }
  return true;
}

bool HoldsAutoRunDoneFile(const std::filesystem::path& folder) {
  std::ifstream in(folder / "done.txt", std::ios::binary);
  std::string first;
  if (!in || !std::getline(in, first)) return false;
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first == "Autorun complete.";
}

bool IsEarlierRunOutput(std::string_view name, const std::filesystem::path& parent, std::string_view entry) {
  if (name.empty() || !StartsWithIgnoringCase(entry, name) || entry.size() == name.size()) return false;
  if (!IsOutputFolderSuffix(name, entry)) return false;
  if (IsStepOutputName(name, entry)) return true;
  std::error_code ec;
  const std::filesystem::path path = parent / std::string(entry);
  return std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)) && HoldsAutoRunDoneFile(path);
}

bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log) {
  const std::string name = GetPathFilename(datasetPath);
  const std::filesystem::path parent = ParentOf(datasetPath);
  std::error_code ec;
  std::vector<std::string> entries;
  std::filesystem::directory_iterator it(parent, ec);
  if (ec) {
    log("CleanEnvironment: Failed to get contents of parent directory.");
    return false;
  }
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    entries.push_back(it->path().filename().string());
  }
  if (ec) {
    log("CleanEnvironment: Failed to get contents of parent directory.");
    return false;
  }
  for (const std::string& entry : entries) {
    if (!IsEarlierRunOutput(name, parent, entry)) continue;
    std::error_code removeError;
    std::filesystem::remove_all(parent / entry, removeError);
    if (removeError) log("CleanEnvironment: Unable to delete '" + (parent / entry).string() + "'");
  }
  return true;
}
