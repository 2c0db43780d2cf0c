// Shows a folder in the desktop's file manager.
#pragma once

#include <string>

namespace platform {

// Opens `folder` with "xdg-open" (started detached, with an argument vector). False with `error`
// set when the folder does not exist or the opener cannot be started.
bool ShowFolderInFileManager(const std::string& folder, std::string* error);

}  // namespace platform
