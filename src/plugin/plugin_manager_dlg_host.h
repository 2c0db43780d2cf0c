// What the plug-in manager window asks of the program: opening the plug-in download window.
#pragma once

class PluginManagerDlgHost {
 public:
  virtual ~PluginManagerDlgHost() = default;
  // Opens the plug-in download window (or brings it to the front).
  virtual void ShowPluginDownload() = 0;
};
