// AppCorePluginManagerHost: what the plug-in registry asks of the controller (the main menu's
// Plugins entry with the controller's menu tags, the components' view windows and the images
// table's image set and steps).
#pragma once

#include <memory>

#include "plugin/plugin_manager_host.h"

class CAppCore;
class AppCorePluginImagesHost;
class AppCorePluginTrackerHost;

class AppCorePluginManagerHost : public PluginManagerHost {
 public:
  explicit AppCorePluginManagerHost(CAppCore& core);
  ~AppCorePluginManagerHost() override;

  int AddPluginsMenuItem(const std::string& title) override;
  bool OpenComponentView(CPluginComponent& component, int windowIndex, const std::string& windowKey) override;
  void PostHostMessageToViews(const std::string& name, int pluginId, const std::string& text) override;
  PluginImagesHost* ImagesHost() override;
  PluginTrackerHost* TrackerHost() override;
  bool GetCobsDefaults(std::vector<std::pair<std::string, std::string>>* fields) override;

 private:
  CAppCore& m_core;
  std::unique_ptr<AppCorePluginImagesHost> m_pImagesHost;
  std::unique_ptr<AppCorePluginTrackerHost> m_pTrackerHost;
};
