// The plug-in manager and download windows' host over the controller.
#include "controller/plugin/plugin_manager_dlg_host.h"

#include "controller/app_core.h"
#include "plugin/plugin_manager_dlg.h"

// Passes window requests on to the global controller, and does nothing when there is none.
void AppCorePluginWindowsHost::ShowPluginDownload() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndPluginDownload", true);
}

void AppCorePluginWindowsHost::NotifyPluginManagerOfInstall() {
  CPluginManagerDlg* manager = g_pAppCore ? g_pAppCore->WindowLogic<CPluginManagerDlg>("WndPluginManager") : nullptr;
  // Null covers both no controller and no manager logic found; the install notice is then dropped
  // silently.
  if (!manager) return;
  manager->SetRestartRequired();
  manager->RefreshPluginList();
}
