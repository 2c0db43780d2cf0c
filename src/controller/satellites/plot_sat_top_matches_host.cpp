// The top satellite matches window's host over the controller.
#include "controller/satellites/plot_sat_top_matches_host.h"

#include "controller/app_core.h"
#include "satellites/tle_propagator_dlg.h"

// Gives the top matches window access to the TLE propagator: the getter only looks it up and may
// return null, while the show call opens it.
CTLEPropagatorDlg* AppCorePlotSatTopMatchesHost::GetDlgTLEPropagator() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator") : nullptr;
}

void AppCorePlotSatTopMatchesHost::ShowWndTLEPropagator() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndTLEPropagator", true);
}
