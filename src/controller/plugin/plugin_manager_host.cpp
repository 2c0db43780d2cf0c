// The controller's answers to the plug-in registry.
#include "controller/plugin/plugin_manager_host.h"

#include "controller/app_core.h"
#include "controller/plugin/plugin_images_host.h"
#include "controller/plugin/plugin_tracker_host.h"
#include "controller/app_core/cobs_defaults.h"
#include "core/status_log.h"
#include "core/window_host.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_webview_dlg.h"
#include "plugin/plugin_webview_window_link.h"
#include "platform/main_thread.h"

AppCorePluginManagerHost::AppCorePluginManagerHost(CAppCore& core)
    : m_core(core),
      m_pImagesHost(std::make_unique<AppCorePluginImagesHost>(core)),
      m_pTrackerHost(std::make_unique<AppCorePluginTrackerHost>(core)) {}

AppCorePluginManagerHost::~AppCorePluginManagerHost() = default;

PluginImagesHost* AppCorePluginManagerHost::ImagesHost() { return m_pImagesHost.get(); }

PluginTrackerHost* AppCorePluginManagerHost::TrackerHost() { return m_pTrackerHost.get(); }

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

bool AppCorePluginManagerHost::OpenComponentView(CPluginComponent& component, int windowIndex,
                                                 const std::string& windowKey) {
  // A window of the same index closes first; one whose window was closed already has no logic left.
  for (CPluginWebviewDlg* dlg : CPluginWebviewDlg::LiveDialogs()) {
    if (dlg->GetWindowIndex() == windowIndex && dlg->GetWnd() != nullptr) dlg->GetWnd()->RequestClose();
  }
  WindowHost* windows = m_core.GetWindowHost();
  if (windows == nullptr || !windows->HasWindowClass("WndPluginWebview")) {
    // Windows without the web-view window (the logic's test programs).
    AddStatus("Plug-in views need the web-view window, which is not there.", true);
    return false;
  }
  WindowControllerLink* link =
      windows->AddUnregisteredWindow("WndPluginWebview", [&](WindowControllerLink& created) {
        if (auto* view = dynamic_cast<PluginWebviewWindowLink*>(&created)) {
          view->setPluginID(windowKey);
          view->setPluginComponent(&component);
        }
      });
  auto* view = dynamic_cast<PluginWebviewWindowLink*>(link);
  CPluginWebviewDlg* dlg = view != nullptr ? view->getDlgPluginWebview() : nullptr;
  if (dlg == nullptr) {
    // The window could not load the web engine; it has said why.
    if (link != nullptr) link->RequestClose();
    return false;
  }
  dlg->SetWindowIndex(windowIndex);
  view->setTitle(component.Values().gui_title);
  dlg->SetPagePath(component.PagePath());
  dlg->SetViewScriptPath(component.ViewScriptPath());
  dlg->InitWebViewControl();
  return true;
}

void AppCorePluginManagerHost::PostHostMessageToViews(const std::string& name, int pluginId,
                                                      const std::string& text) {
  for (CPluginWebviewDlg* dlg : CPluginWebviewDlg::LiveDialogs()) {
    const CPluginComponent* component = dlg->GetComponent();
    const CPlugin* owner = component != nullptr ? component->Owner() : nullptr;
    if (owner != nullptr && owner->MatchesKey(name, pluginId)) dlg->PostHostMessage(text);
  }
}

bool AppCorePluginManagerHost::GetCobsDefaults(std::vector<std::pair<std::string, std::string>>* fields) {
  // The comet window and the images live on the main thread; a worker hops there and waits (a main
  // thread that waits for workers runs such hops, so the wait cannot deadlock).
  bool found = false;
  platform::RunOnMainSync([&] { found = CollectCobsDefaults(m_core, fields); });
  return found;
}
