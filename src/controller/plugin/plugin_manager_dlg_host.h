// AppCorePluginWindowsHost: what the plug-in manager and download windows ask of the controller
// (opening the download window, telling an open manager window about an install).
#pragma once

#include "plugin/plugin_download_host.h"
#include "plugin/plugin_manager_dlg_host.h"

class AppCorePluginWindowsHost : public PluginManagerDlgHost, public PluginDownloadHost {
 public:
  void ShowPluginDownload() override;
  void NotifyPluginManagerOfInstall() override;
};
