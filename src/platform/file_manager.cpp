// The folder opener over the detached child process.
#include "platform/file_manager.h"

#include <filesystem>
#include <system_error>

#include "platform/child_process.h"

namespace platform {

bool ShowFolderInFileManager(const std::string& folder, std::string* error) {
  std::error_code ec;
  // The `ec` overload returns false instead of throwing, so a folder that cannot be examined gives
  // the same message as a missing one.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    if (error) *error = "The folder [" + folder + "] does not exist.";
    return false;
  }
  std::string why;
  const int pid = ChildProcess::StartDetached({"xdg-open", folder}, &why);
  if (pid < 0) {
    if (error) *error = "No file manager could be started (" + why + ").";
    return false;
  }
  // Nothing here waits for the opener, so its later exit status goes unreported.
  ChildProcess::ReapDetachedWhenEnded(pid);
  return true;
}

}  // namespace platform
