// What the plug-in download window asks of the program: telling an open plug-in manager window
// that a package was installed.
#pragma once

class PluginDownloadHost {
 public:
  virtual ~PluginDownloadHost() = default;
  // When the plug-in manager window is open: its restart note from now on, and its list again.
  virtual void NotifyPluginManagerOfInstall() = 0;
};
