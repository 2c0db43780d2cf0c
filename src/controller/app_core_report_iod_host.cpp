// The IOD report logic's host over the controller.
#include "controller/app_core_report_iod_host.h"

#include "controller/app_core.h"
#include "reports/iod_report_conversion.h"
#include "controller/app_core_artsat_host.h"
#include "controller/app_core_findorb_host.h"
#include "satellites/tle_propagator_dlg.h"

CTLEPropagatorDlg* AppCoreReportIODHost::GetTLEPropagator() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

void AppCoreReportIODHost::ShowInitialTLEWindow() { ShowWindow("WndInitialTLE"); }

void AppCoreReportIODHost::ShowWindow(const std::string& name) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name.c_str(), true);
}

void AppCoreReportIODHost::ConvertToIOD(CReportIODDlg& dlg, int kind) {
  ConvertReportToIOD(dlg, static_cast<IODConvertKind>(kind));
}

void AppCoreReportIODHost::ConvertToMPC1992(CReportIODDlg& dlg) {
  bool defined = false;
  const OBSERVATORY_INFO* active = g_pAppCore ? g_pAppCore->GetObservatory(&defined) : nullptr;
  ConvertReportToMPC1992(dlg, defined ? active : nullptr);
}

ArtSatQueryRunner AppCoreReportIODHost::OnlineQueryRunner() {
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}

void AppCoreReportIODHost::ShowGNSSReport() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSatGNSS", true);
}

// The fast-mover results have no window of their own in this build: asking for them shows the
// window that says so, and no track is taken.
bool AppCoreReportIODHost::OpenFastTrackerResults() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndFastTrackerResults", true);
  return false;
}

void AppCoreReportIODHost::AddObservedTrack(const OBSERVATION_PAIR&) {}
