// The IOD report logic's host over the controller.
#include "controller/app_core_report_iod_host.h"

#include <cstring>

#include "controller/app_core.h"
#include "core/sky_motion.h"
#include "reports/iod_report_conversion.h"
#include "controller/app_core_artsat_host.h"
#include "controller/app_core_findorb_host.h"
#include "review/fast_tracker_results_dlg.h"
#include "satellites/gnss_check.h"
#include "satellites/tle_propagator_dlg.h"

// Null means that there is no controller or that the window has no propagator logic.
CTLEPropagatorDlg* AppCoreReportIODHost::GetTLEPropagator() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

void AppCoreReportIODHost::ShowInitialTLEWindow() { ShowWindow("WndInitialTLE"); }

void AppCoreReportIODHost::ShowWindow(const std::string& name) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name.c_str(), true);
}

// kind must already be a valid IODConvertKind value, since the cast does not check it.
void AppCoreReportIODHost::ConvertToIOD(CReportIODDlg& dlg, int kind) {
  ConvertReportToIOD(dlg, static_cast<IODConvertKind>(kind));
}

void AppCoreReportIODHost::ConvertToMPC1992(CReportIODDlg& dlg) {
  bool defined = false;
  const OBSERVATORY_INFO* active = g_pAppCore ? g_pAppCore->GetObservatory(&defined) : nullptr;
  // A record that comes back while defined is still false is not passed on; the conversion then
  // gets null.
  ConvertReportToMPC1992(dlg, defined ? active : nullptr);
}

ArtSatQueryRunner AppCoreReportIODHost::OnlineQueryRunner() {
  // The lambda captures nothing, so it may outlive this host. Both services are fetched when a
  // query runs, not when the runner is handed out.
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}

void AppCoreReportIODHost::ShowGNSSReport() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSatGNSS", true);
}

// Call this before AddObservedTrack, which does not open the window and drops the pair when it is
// missing.
bool AppCoreReportIODHost::OpenFastTrackerResults() {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndFastTrackerResults");
  return g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") != nullptr;
}

void AppCoreReportIODHost::AddObservedTrack(const OBSERVATION_PAIR& pair) {
  CFastTrackerResultsDlg* results =
      g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") : nullptr;
  if (results == nullptr) return;
  // A track of the user's own two positions, matched as such.
  FAST_TRACK track;
  // Fields not set below must read as zero.
  std::memset(&track, 0, sizeof track);
  // With equal times only the first position counts as a hit, although the second is still stored.
  track.hitCount = pair.time1 == pair.time2 ? 1 : 2;
  track.hitRA[0] = pair.ra1;
  track.hitDec[0] = pair.dec1;
  track.hitRA[1] = pair.ra2;
  track.hitDec[1] = pair.dec2;
  const double dt = pair.time2 - pair.time1;
  double speed = 1, pa = 0;
  SpeedAndPA(&speed, &pa, pair.ra1, pair.dec1, pair.ra2, pair.dec2, dt);
  // Too short a time span gives no usable speed, so 1 replaces it while the angle stays. Equal
  // times give dt 0, hence speed 1 and one hit.
  if (dt < 1e-8) speed = 1;
  track.speed = static_cast<float>(speed);
  track.pa = static_cast<float>(pa);
  track.manual = 1;
  // The record above holds no times, so they are passed separately, together with the observer's
  // place and the positions.
  results->MatchCustomTrack(track, pair.latitude, pair.longitude, pair.height, pair.time1, pair.ra1, pair.dec1,
                            pair.time2, pair.ra2, pair.dec2);
}
