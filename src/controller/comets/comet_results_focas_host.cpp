// The comet results-file window's host over the controller.
#include "controller/comets/comet_results_focas_host.h"

#include "comets/comet_photometry_dlg.h"
#include "controller/app_core.h"
#include "controller/comets/comet_object_host.h"
#include "plugin/plugin_manager.h"

// Gives the comet results-file window its way to the plug-ins, the COBS options, the names entered
// in the photometry window and the COBS lookup. A missing controller, plug-in manager or
// photometry window gives false or no action.
bool AppCoreCometResultsFocasHost::StartPluginComponent(const std::string& name, int pluginId, bool* installed) {
  *installed = false;
  CPluginManager* plugins = g_pAppCore ? g_pAppCore->GetPluginManager() : nullptr;
  // With no plug-in manager, installed keeps the false set at the top, so the caller still reads a
  // defined value.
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

// Opens the window without starting a lookup.
bool AppCoreCometResultsFocasHost::OpenCOBSLookup() { return OpenCometObjectWindow() != nullptr; }

void AppCoreCometResultsFocasHost::StartCOBSLookup(const std::string& name) { StartCometObjectLookup(name); }
