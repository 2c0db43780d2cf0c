// The controller's answers to the plug-in registry.
#include "controller/app_core_plugin_manager_host.h"

#include "controller/app_core.h"
#include "core/status_log.h"
#include "core/window_host.h"
#include "plugin/plugin_manager.h"

int AppCorePluginManagerHost::AddPluginsMenuItem(const std::string& title) {
  WindowHost* windows = m_core.GetWindowHost();
  if (windows == nullptr) return -1;
  const int tag = m_core.GetNextPluginMenuTag();
  const bool added = windows->AddPluginsMenuItem(title, [tag] {
    if (g_pAppCore != nullptr && g_pAppCore->GetPluginManager() != nullptr) {
      g_pAppCore->GetPluginManager()->OnPluginsMenuItem(tag);
    }
  });
  if (!added) return -1;
  m_core.AdvancePluginMenuTag();
  return tag;
}

bool AppCorePluginManagerHost::OpenComponentView(CPluginComponent& /*component*/, int /*windowIndex*/,
                                                 const std::string& /*windowKey*/) {
  AddStatus("Plug-in views are not available in this build.", true);
  return false;
}

void AppCorePluginManagerHost::PostHostMessageToViews(const std::string& /*name*/, int /*pluginId*/,
                                                      const std::string& /*text*/) {
  // No view window is ever open in this build, so no page can take the text.
}
