// The TLE fitting windows' host over the controller.
#include "controller/satellites/fit_tle_host.h"

#include "controller/app_core.h"
#include "controller/satellites/initial_tle_host.h"
#include "satellites/report_iod_dlg.h"

// Serves the TLE fitting windows from the controller, with the propagator taken from the TLE store
// shared with the range search.
CReportIODDlg* AppCoreFitTLEHost::GetReportIOD() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CReportIODDlg>("WndReportIOD") : nullptr;
}

// Without a controller one processor is reported, not zero.
int AppCoreFitTLEHost::GetProcessorCount() { return g_pAppCore ? g_pAppCore->GetProcessorCount() : 1; }

CTLEPropagatorDlg* AppCoreFitTLEHost::GetTLEPropagator(bool open) { return AppCoreTLEStore(open); }
