// The Lua script panel.
#include "automation/windows/lua_script_panel.h"

#include <QDir>

#include "core/windows/file_chooser.h"

// Sets up a panel for a single file and returns its result unchanged, so the caller handles the
// cancelled case.
std::optional<std::string> BrowseForLuaScript() {
  FileChooserPanel panel;
  panel.title = "Select Lua Script";
  panel.prompt = "OK";
  panel.allowedExtensions = {"lua", "txt"};
  panel.directory = QDir::homePath().toStdString();
  return FileChooser::runSinglePanel(panel);
}
