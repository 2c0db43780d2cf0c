// The IOD report logic's host over the controller.
#include "controller/satellites/report_iod_host.h"

#include "controller/app_core.h"
#include "reports/iod_report_conversion.h"
#include "review/fast_tracker_results_dlg.h"
#include "satellites/gnss_check.h"
#include "controller/satellites/artsat_host.h"
#include "controller/app_core/shared_hosts.h"
#include "satellites/fit_tle_evaluate_dlg.h"
#include "satellites/tle_propagator_dlg.h"

// Gives the IOD report its outside actions: opening TLE and result windows, converting the report
// text, running online queries and matching an observed track. Unlike a plain lookup, this getter
// opens the propagator when it is missing, and the result can still be null.
CTLEPropagatorDlg* AppCoreReportIODHost::GetTLEPropagator() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

void AppCoreReportIODHost::ShowInitialTLEWindow() { ShowWindow("WndInitialTLE"); }

void AppCoreReportIODHost::ShowTLEResiduals(const std::string& tleText) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndFitTLEEvaluate");
  // The logic is looked up after the opening step, and the TLE text is dropped if there is still
  // none.
  if (auto* evaluate = g_pAppCore->WindowLogic<CFitTLEEvaluateDlg>("WndFitTLEEvaluate"))
    evaluate->ShowGeneratedTLE(tleText);
}

void AppCoreReportIODHost::ShowWindow(const std::string& name) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name.c_str(), true);
}

void AppCoreReportIODHost::ConvertToIOD(CReportIODDlg& dlg, int kind) {
  // The cast does no range check, so the caller must pass a valid IODConvertKind value.
  ConvertReportToIOD(dlg, static_cast<IODConvertKind>(kind));
}

void AppCoreReportIODHost::ConvertToMPC1992(CReportIODDlg& dlg) {
  bool defined = false;
  const OBSERVATORY_INFO* active = g_pAppCore ? g_pAppCore->GetObservatory(&defined) : nullptr;
  // The conversion runs even without a controller or a defined profile; it then gets null for the
  // observatory.
  ConvertReportToMPC1992(dlg, defined ? active : nullptr);
}

ArtSatQueryRunner AppCoreReportIODHost::OnlineQueryRunner() {
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}

void AppCoreReportIODHost::ShowGNSSReport() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSatGNSS", true);
}

bool AppCoreReportIODHost::OpenFastTrackerResults() {
  if (g_pAppCore == nullptr) return false;
  // A results window that already exists is left as it is, without another show request.
  if (!g_pAppCore->FindWindow("WndFastTrackerResults")) g_pAppCore->ShowCatalogWindow("WndFastTrackerResults", true);
  return g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") != nullptr;
}

// Does not open the results window, so OpenFastTrackerResults must have succeeded first; otherwise
// the pair is dropped.
void AppCoreReportIODHost::AddObservedTrack(const OBSERVATION_PAIR& pair) {
  auto* results = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") : nullptr;
  if (results == nullptr) return;
  const FAST_TRACK track =
      MakeFastTrackFromObservations(pair.time1, pair.ra1, pair.dec1, pair.time2, pair.ra2, pair.dec2);
  // The two observed positions go along with the track derived from them, together with the site
  // of the pair.
  results->MatchCustomTrack(track, pair.latitude, pair.longitude, pair.height, pair.time1, pair.ra1, pair.dec1,
                            pair.time2, pair.ra2, pair.dec2);
}
