// The TLE propagator's host over the controller.
#include "controller/satellites/tle_propagator_host.h"

#include "controller/app_core.h"
#include "controller/satellites/artsat_host.h"
#include "controller/app_core/shared_hosts.h"
#include "image/image_manager_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "satellites/plot_sat_control_dlg.h"
#include "satellites/plot_sat_dlg.h"

namespace {

// The dataset attachment propagates to the mid-exposure times of the image list's entries, the
// times by which the image list assigns the resulting ephemeris; the rest is the queries' host.
class ImageListArtSatHost : public ArtSatHost {
 public:
  bool HasObservatory() override { return AppArtSatHost().HasObservatory(); }
  // An absent controller or image manager gives an empty list, the same answer as a list without
  // times, so callers need no separate error path.
  std::vector<double> LoadedImageMidTimes() override {
    const CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr;
    return images != nullptr ? images->GetEntryMidExposureTimes() : std::vector<double>{};
  }
  bool MatchFieldCentre(double* ra, double* dec) override { return AppArtSatHost().MatchFieldCentre(ra, dec); }
};

}  // namespace

ArtSatHost& AppCoreTLEPropagatorHost::ArtSat() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and is shared by all instances of this host.
  static ImageListArtSatHost host;
  return host;
}

// Once a controller exists, *profile is overwritten even when no observatory is defined; only the
// return value tells whether its content counts.
bool AppCoreTLEPropagatorHost::GetObservatory(OBSERVATORY_INFO* profile) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  *profile = g_pAppCore->GetObservatoryCopy(&defined);
  return defined;
}

// With open set, the window is brought up before the lookup, so a planner that was missing can be
// found in the same call. The result can still be null.
CSessionPlannerDlg* AppCoreTLEPropagatorHost::GetSessionPlanner(bool open) {
  if (g_pAppCore == nullptr) return nullptr;
  if (open) g_pAppCore->ShowBuiltWindowWhenMissing("WndSessionPlanner");
  return g_pAppCore->WindowLogic<CSessionPlannerDlg>("WndSessionPlanner");
}

void AppCoreTLEPropagatorHost::GenerateDatasetEphemeris(
    const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>& points) {
  if (g_pAppCore == nullptr || g_pAppCore->GetImageManagerDlg() == nullptr) return;
  // The points are passed by address, not copied here, so the caller's vector must stay alive for
  // the call.
  g_pAppCore->GetImageManagerDlg()->GenerateEphemeris("", EPH_SOURCE_SATELLITE, &points);
}

namespace {

CPlotSatDlg* SatelliteViewer() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatDlg>("WndPlotSat") : nullptr;
}

}  // namespace

bool AppCoreTLEPropagatorHost::OpenSatelliteViewer() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowBuiltWindowWhenMissing("WndPlotSat");
  // Looked up afresh after the show request, so the answer reflects whether the viewer really
  // exists, not whether it was asked for.
  return SatelliteViewer() != nullptr;
}

void AppCoreTLEPropagatorHost::StartViewerTLEQuery() {
  if (CPlotSatDlg* viewer = SatelliteViewer()) viewer->StartTLEQuery();
}

bool AppCoreTLEPropagatorHost::GetViewerReferenceTime(double* time) {
  CPlotSatDlg* viewer = SatelliteViewer();
  const CPlotSatControlDlg* control =
      g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatControlDlg>("WndPlotSatControl") : nullptr;
  // A reference time is given only with both windows present and the control's now setting at 0;
  // otherwise *time is left untouched.
  if (viewer == nullptr || control == nullptr || control->Settings().now != 0) return false;
  return viewer->GetReferenceTime(time);
}

ArtSatQueryRunner AppCoreTLEPropagatorHost::OnlineQueryRunner() {
  // The runner captures nothing, so it may outlive this host; the query host and the client are
  // fetched when it runs, not when it is made.
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}
