// The IOD report logic's host over the controller.
#include "controller/app_core_report_iod_host.h"

#include "controller/app_core.h"
#include "satellites/tle_propagator_dlg.h"

CTLEPropagatorDlg* AppCoreReportIODHost::GetTLEPropagator() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

void AppCoreReportIODHost::ShowInitialTLEWindow() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndInitialTLE", true);
}
