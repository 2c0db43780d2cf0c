// What uninstalling a plug-in may delete: only the folder of its manifest, never through a
// symbolic link; for a plug-in of the plug-in folder that folder must lie directly inside it, and a
// local plug-in's folder that is "/", the home folder or the application-data folder, or holds one
// of them, is never deleted (the plug-in is then only unregistered).
#pragma once

#include <string>

enum class PluginFolderRemoval {
  kDelete,          // the folder may be deleted with everything in it
  kUnregisterOnly,  // a local plug-in whose folder must stay: only its entry in the local list goes
  kKeep,            // a plug-in of the plug-in folder whose folder does not lie inside it
};

// The decision for the plug-in whose manifest is manifestPath (local: registered in the local list).
PluginFolderRemoval DecidePluginFolderRemoval(const std::string& manifestPath, bool local);
// Deletes the folder with everything in it; a symbolic link in it is removed, not followed. False
// when anything stayed.
bool DeletePluginFolder(const std::string& folder);
