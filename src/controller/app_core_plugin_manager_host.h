// AppCorePluginManagerHost: what the plug-in registry asks of the controller (the main menu's
// Plugins entry with the controller's menu tags, and the components' view windows).
#pragma once

#include "plugin/plugin_manager_host.h"

class CAppCore;

class AppCorePluginManagerHost : public PluginManagerHost {
 public:
  explicit AppCorePluginManagerHost(CAppCore& core) : m_core(core) {}

  int AddPluginsMenuItem(const std::string& title) override;
  bool OpenComponentView(CPluginComponent& component, int windowIndex, const std::string& windowKey) override;
  void PostHostMessageToViews(const std::string& name, int pluginId, const std::string& text) override;
  bool GetCobsDefaults(std::vector<std::pair<std::string, std::string>>* fields) override;

 private:
  CAppCore& m_core;
};
