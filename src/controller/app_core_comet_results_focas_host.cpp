// The comet results-file window's host over the controller.
#include "controller/app_core_comet_results_focas_host.h"

#include "comets/comet_photometry_dlg.h"
#include "controller/app_core.h"
#include "core/status_log.h"
#include "plugin/plugin_manager.h"

bool AppCoreCometResultsFocasHost::StartPluginComponent(const std::string& name, int pluginId, bool* installed) {
  *installed = false;
  CPluginManager* plugins = g_pAppCore ? g_pAppCore->GetPluginManager() : nullptr;
  return plugins != nullptr && plugins->StartComponentByName(name, pluginId, installed);
}

void AppCoreCometResultsFocasHost::ShowCOBSOptions() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndCOBSOptions", true);
}

bool AppCoreCometResultsFocasHost::GetCometNames(std::string* cometName, std::string* longName) {
  CCometPhotometryDlg* dlg = g_pAppCore ? g_pAppCore->GetDlgCometPhotometry() : nullptr;
  if (dlg == nullptr) return false;
  dlg->GetEnteredNames(cometName, longName);
  return true;
}

bool AppCoreCometResultsFocasHost::OpenCOBSLookup() {
  // The COBS lookup window has no logic of its own yet, so no lookup can start.
  AddStatus("The COBS lookup window is not available in this build.", true);
  return false;
}

// Never reached while OpenCOBSLookup reports the lookup window missing.
void AppCoreCometResultsFocasHost::StartCOBSLookup(const std::string&) {}
