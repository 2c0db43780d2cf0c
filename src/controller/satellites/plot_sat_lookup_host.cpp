// The satellite lookup's and the satellite list's hosts over the controller.
#include "controller/satellites/plot_sat_lookup_host.h"

#include "controller/app_core.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/tle_propagator_dlg.h"

// Connects the satellite lookup to the satellite viewer and the satellite list to the TLE
// propagator, both through the controller's windows by name. The getters open nothing and may
// return null, so a caller shows the window before asking for its logic.
CPlotSatDlg* AppCorePlotSatLookupHost::GetDlgPlotSat() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatDlg>("WndPlotSat") : nullptr;
}

void AppCorePlotSatLookupHost::ShowWndPlotSat() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSat", true);
}

CTLEPropagatorDlg* AppCorePlotSatListHost::GetDlgTLEPropagator() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator") : nullptr;
}

void AppCorePlotSatListHost::ShowWndTLEPropagator() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndTLEPropagator", true);
}
