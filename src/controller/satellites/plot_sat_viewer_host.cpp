// The satellite viewer's host over the controller.
#include "controller/satellites/plot_sat_viewer_host.h"

#include "controller/app_core.h"
#include "controller/satellites/artsat_host.h"
#include "controller/app_core/shared_hosts.h"
#include "core/service_hosts.h"
#include "satellites/plot_sat_compare_dlg.h"
#include "satellites/plot_sat_control_dlg.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/plot_sat_heatmap_dlg.h"
#include "satellites/plot_sat_list_dlg.h"

// Links the satellite viewer, its control and its heat map with each other and with the list,
// lookup and comparison windows, all found by name in the controller. It also supplies the
// observatory site and the runner for online queries. Nothing is cached, so each call sees the
// windows as they are, and a missing controller gives null, false or no action.
CPlotSatDlg* AppCorePlotSatHost::GetDlgPlotSat() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatDlg>("WndPlotSat") : nullptr;
}

CPlotSatControlDlg* AppCorePlotSatHost::GetDlgPlotSatControl() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatControlDlg>("WndPlotSatControl") : nullptr;
}

CPlotSatHeatmapDlg* AppCorePlotSatHost::GetDlgPlotSatHeatmap() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPlotSatHeatmapDlg>("WndPlotSatHeatmap") : nullptr;
}

void AppCorePlotSatHost::ShowWndTLEPropagator() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndTLEPropagator", true);
}

void AppCorePlotSatHost::ShowWndPlotSatLookup() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSatLookup", true);
}

void AppCorePlotSatHost::ShowWndPlotSatHeatmap() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndPlotSatHeatmap", true);
}

bool AppCorePlotSatHost::ShowSatelliteList(const ArtSatPosList& results) {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowCatalogWindow("WndPlotSatList", true);
  // The window is shown before its logic is fetched, since the list can only be filled once that
  // logic exists.
  CPlotSatListDlg* list = g_pAppCore->WindowLogic<CPlotSatListDlg>("WndPlotSatList");
  if (list == nullptr) return false;
  list->SetList(results);
  list->RefreshTable();
  return true;
}

// The result tells whether the profile is defined; without a controller the output is left
// untouched.
bool AppCorePlotSatHost::GetObservatory(OBSERVATORY_INFO* profile) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  *profile = g_pAppCore->GetObservatoryCopy(&defined);
  return defined;
}

// Turns the stored values and their state flags into signed coordinates. A state of 1 negates the
// value: latitude 33.5 with state_lat_north 1 comes back as -33.5, with any other state as 33.5.
// Both outputs stay untouched when no observatory is defined.
bool AppCorePlotSatHost::GetHomeSite(double* latitude, double* longitude) {
  OBSERVATORY_INFO profile{};
  if (!GetObservatory(&profile)) return false;
  *latitude = profile.state_lat_north == 1 ? -profile.latitude : profile.latitude;
  *longitude = profile.state_lon_east == 1 ? -profile.longitude : profile.longitude;
  return true;
}

ArtSatQueryRunner AppCorePlotSatHost::OnlineQueryRunner() {
  // The lambda captures nothing, so the runner may outlive this host.
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}

void AppCorePlotSatHost::CloseSatelliteComparison() {
  // Checking for the window first keeps a close request from reaching the controller when there is
  // no comparison to close.
  if (g_pAppCore != nullptr && g_pAppCore->FindWindow("WndPlotSatCompare") != nullptr)
    g_pAppCore->ShowCatalogWindow("WndPlotSatCompare", false);
}

CPlotSatCompareDlg* AppCorePlotSatHost::ShowSatelliteComparison() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCatalogWindow("WndPlotSatCompare", true);
  return g_pAppCore->WindowLogic<CPlotSatCompareDlg>("WndPlotSatCompare");
}

std::string AppCorePlotSatHost::WorldMapUrl() {
  // An empty host name gives an empty result instead of an address without a host.
  const std::string host = DataServiceHost();
  return host.empty() ? std::string() : "https://" + host + "/1/world_map.tif";
}
