// What uninstalling a plug-in may delete.
#include "plugin/plugin_folder_removal.h"

#include <filesystem>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/folder_relations.h"
#include "core/path_utils.h"

namespace fs = std::filesystem;

namespace {

// Whether the folder itself is a real folder, not a link to one.
bool IsUnlinkedFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(folder, ec));
}

bool HoldsProtectedFolder(const fs::path& folder) {
  for (const std::string& kept : {std::string("/"), GetHomeDir(), GetAppDataDir()}) {
    if (IsSameOrInside(ResolvedPath(kept), folder)) return true;
  }
  return false;
}

}  // namespace

PluginFolderRemoval DecidePluginFolderRemoval(const std::string& manifestPath, bool local) {
  const std::string folder = GetPathDirectory(manifestPath);
  const PluginFolderRemoval refused = local ? PluginFolderRemoval::kUnregisterOnly : PluginFolderRemoval::kKeep;
  if (folder.empty() || !IsUnlinkedFolder(folder)) return refused;
  const fs::path resolved = ResolvedPath(folder);
  if (local) return HoldsProtectedFolder(resolved) ? refused : PluginFolderRemoval::kDelete;
  // The folder itself is no link, so its resolved parent is where it really lies.
  const fs::path pluginFolder = ResolvedPath(GetAppDataDir() + "/plugins");
  if (resolved.parent_path() != pluginFolder || resolved == pluginFolder) return refused;
  return PluginFolderRemoval::kDelete;
}

bool DeletePluginFolder(const std::string& folder) {
  if (!IsUnlinkedFolder(folder)) return false;
  std::error_code ec;
  fs::remove_all(folder, ec);
  return !ec;
}
