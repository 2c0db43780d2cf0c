// The Z.A.Z.O. results' satellite and follow-up host over the controller.
#include "controller/review/fast_tracker_sat_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/report_host.h"
#include "core/message_codes.h"
#include "reports/iod_report_file.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/verify_track_dlg.h"
#include "satellites/plot_sat_top_matches_dlg.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"
#include "satellites/tle_propagator_dlg.h"

// Connects satellite matching and its follow-up to the controller, reached through g_pAppCore in
// each call. Apart from the report host, which is made once here, windows and data are looked up
// anew each time. Without a controller, most calls do nothing or return null or false, and the
// processor count falls back to 1. Getters for windows that may be closed first ask for the
// window, then look it up, so callers still have to test the pointer for null.
AppCoreFastTrackerSatHost::AppCoreFastTrackerSatHost() {
  if (g_pAppCore != nullptr) m_reports = MakeReportHost(*g_pAppCore);
}

// Defined here rather than in the header, where ReportHost is only forward-declared: the
// unique_ptr needs the complete type to delete it.
AppCoreFastTrackerSatHost::~AppCoreFastTrackerSatHost() = default;

// The returned function captures nothing, so it may outlive this host; the satellite host and
// orbit client are fetched when a query runs.
ArtSatQueryRunner AppCoreFastTrackerSatHost::OnlineQueryRunner() {
  return [](ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, AppArtSatHost(), AppFindOrbClient()); };
}

bool AppCoreFastTrackerSatHost::GetObservatorySite(double* latitude, double* longitude, double* height) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  // Works on a copy of the profile. The three outputs are written only when an observatory is
  // defined; on false they keep the caller's values.
  const OBSERVATORY_INFO profile = g_pAppCore->GetObservatoryCopy(&defined);
  if (!defined) return false;
  *latitude = profile.state_lat_north != 0 ? -profile.latitude : profile.latitude;
  *longitude = profile.state_lon_east != 0 ? -profile.longitude : profile.longitude;
  *height = profile.height_in_meters;
  return true;
}

int AppCoreFastTrackerSatHost::GetProcessorCount() { return g_pAppCore ? g_pAppCore->GetProcessorCount() : 1; }

void AppCoreFastTrackerSatHost::GetTrackFileFacts(FastTrackFileSave* save) {
  if (g_pAppCore != nullptr) g_pAppCore->FillFastTrackFileFacts(save);
}

CTLEPropagatorDlg* AppCoreFastTrackerSatHost::GetTLEPropagator() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

CPlotSatTopMatchesDlg* AppCoreFastTrackerSatHost::ShowTopMatches() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCatalogWindow("WndPlotSatTopMatches", true);
  return g_pAppCore->WindowLogic<CPlotSatTopMatchesDlg>("WndPlotSatTopMatches");
}

void AppCoreFastTrackerSatHost::ShowArtSatMatchSettings() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndSettingsArtSatMatch", true);
}

CObsListADESDlg* AppCoreFastTrackerSatHost::GetObsListADES() {
  if (g_pAppCore == nullptr) return nullptr;
  // SendMessage returns only after the message is handled, so the lookup below can already find
  // the new window; a posted message would leave it null.
  if (g_pAppCore->GetDlgObsListADES() == nullptr) g_pAppCore->SendMessage(MSG_SHOW_OBS_LIST_ADES, 0, 0);
  return g_pAppCore->GetDlgObsListADES();
}

CVerifyTrackDlg* AppCoreFastTrackerSatHost::GetVerifyTrack() {
  if (g_pAppCore == nullptr) return nullptr;
  if (g_pAppCore->GetDlgVerifyTrack() == nullptr) g_pAppCore->SendMessage(MSG_VERIFY_TRACK, 0, 0);
  return g_pAppCore->GetDlgVerifyTrack();
}

void AppCoreFastTrackerSatHost::ShowIODReportForObs(ObservationList& entries) {
  if (m_reports) WriteIODReportFile(m_reports.get(), 0, entries, GetIODReportFilePath(), true);
}

void AppCoreFastTrackerSatHost::RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) {
  // Unlike GetTLEPropagator, this does not ask for the window to be shown first; if there is none,
  // the request is dropped.
  CReportIODDlg* report = g_pAppCore ? g_pAppCore->WindowLogic<CReportIODDlg>("WndReportIOD") : nullptr;
  if (report != nullptr) report->RequestInitialTLE(fromFile, firstAndLast, generate);
}
