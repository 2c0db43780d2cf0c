// The unattended run's host over the controller.
#include "controller/automation/auto_run_host.h"

#include "astrometry/star_catalog.h"
#include "core/run_types.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/report_host.h"
#include "review/track_navigator_host.h"
#include "review/verify_track_host.h"
#include "core/message_codes.h"
#include "core/progress_generic_dlg.h"
#include "orbits/findorb_client.h"
#include "platform/main_thread.h"
#include "reports/existing_observations_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/fast_track_exports.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/verify_track_dlg.h"

namespace {

constexpr const char* kObsListWindow = "WndObsListADES";
constexpr const char* kVerifyTrackWindow = "WndVerifyTrack";

// The run's logic while a command-line run waits in the given target-orbit state, else null.
CAutoRunDlg* RunWaitingInState(int state) {
  // Orbits and ephemerides made outside a command-line run end here, so they cannot move a run
  // forward.
  if (g_pAppCore == nullptr || !g_pAppCore->IsAutoRunActive()) return nullptr;
  CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg();
  // The state must match exactly, which makes a late or repeated result harmless: once the run has
  // moved on, the same event finds null.
  return run != nullptr && run->GetObsFileState() == state ? run : nullptr;
}

// Once the orbit jobs queued so far have ended, the run learns whether the stage waiting in
// `state` moved on; the orbit program's failures reach nobody else, and the run must not wait
// for good.
void CheckTargetOrbitStageAfterJobs(int state) {
  // Two hops are needed: the first waits behind the queued jobs, the second brings the call to the
  // main thread. The state is captured by value because this function has long returned by then.
  AppFindOrbClient().AfterQueuedJobs([state] {
    platform::RunOnMain([state] {
      // The controller and the run are looked up again here, as either may have gone while the
      // jobs ran.
      if (g_pAppCore == nullptr) return;
      if (CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg()) run->OnTargetOrbitStageEnded(state);
    });
  });
}

}  // namespace

// Takes a fitted orbit as the answer to StartTargetOrbitFit and queues the ephemeris for it. An
// orbit that arrives while no run is in kObsFileFitStarted is ignored.
void TakeAutoRunTargetOrbit(const FINDORB_ORBIT& orbit) {
  CAutoRunDlg* run = RunWaitingInState(kObsFileFitStarted);
  if (run == nullptr) return;
  // Set before the ephemeris is queued, since ContinueAutoRunAfterEphemeris accepts only a run in
  // this state.
  run->SetObsFileState(kObsFileOrbitArrived);
  run->WriteLog("LoadObsFile: Orbit computed; generating the dataset ephemeris...");
  // Queued behind the fit, which may still be ending on the orbit worker.
  auto job = std::make_shared<EPHEMERIS_JOB>();
  job->kind = kEphemerisDataset;
  // The orbit is copied into a job the closure shares, because the caller's reference may be gone
  // when the worker gets to it.
  job->orbit = orbit;
  AppFindOrbClient().AfterQueuedJobs([job] {
    FindOrbClient& client = AppFindOrbClient();
    // Done inside the job rather than when queueing it, so the folder is refreshed only after the
    // earlier jobs have ended.
    client.RefreshWorkFolder();
    client.RunEphemerisJob(*job);
  });
  // Queued after the ephemeris job and so runs behind it. It reports the stage as
  // kObsFileOrbitArrived, the state the run is still in if no ephemeris came.
  CheckTargetOrbitStageAfterJobs(kObsFileOrbitArrived);
}

void ContinueAutoRunAfterEphemeris() {
  CAutoRunDlg* run = RunWaitingInState(kObsFileOrbitArrived);
  if (run == nullptr) return;
  // Moved on before the message is posted, so a second ephemeris finds no waiting run and the step
  // is not reported done twice.
  run->SetObsFileState(kObsFileEphemerisMade);
  run->PostMessage(MSG_STEP_DONE, 1, 0);
}

// Loads the file into the existing-observations window and starts the orbit fit there. It does not
// set the run's state: the run has to be in kObsFileFitStarted when the orbit arrives, or
// TakeAutoRunTargetOrbit drops it.
bool AppCoreAutoRunHost::StartTargetOrbitFit(const std::string& path) {
  m_core.ShowExistingObservations(true);
  CExistingObservationsDlg* existing = m_core.GetDlgExistingObservations();
  if (existing == nullptr) return false;
  existing->LoadFile(path);
  if (!existing->ComputeOrbit(kExistingObsResultWindowKind)) return false;
  // Queued only once the fit has been accepted, so it waits behind the fit's job. When
  // ComputeOrbit refuses, the caller learns it from false instead.
  CheckTargetOrbitStageAfterJobs(kObsFileFitStarted);
  return true;
}

AppCoreAutoRunHost::AppCoreAutoRunHost(CAppCore& core)
    : m_core(core),
      m_pNavigatorHost(MakeTrackNavigatorHost()),
      m_pReportHost(MakeReportHost(core)),
      m_pVerifyTrackHost(MakeVerifyTrackHost()) {}

// Defined here, where the hosts' headers are included, because the unique_ptr members need
// complete types to delete.
AppCoreAutoRunHost::~AppCoreAutoRunHost() = default;

CImageManagerDlg* AppCoreAutoRunHost::GetImageManager() { return m_core.GetImageManagerDlg(); }

int AppCoreAutoRunHost::GetImageManagerCount() { return m_core.GetImageManagerCount(); }

bool AppCoreAutoRunHost::GetImageFilename(int index, std::string& out) { return m_core.GetImageFilename(index, out); }

CImgData* AppCoreAutoRunHost::GetReferenceImage() { return m_core.GetImage(0); }

// Null tells the run that no plugin is waiting. Otherwise the pointer leads to the controller's
// own options, not to a copy.
const TrackerRunOptions* AppCoreAutoRunHost::GetPluginRunOptions() {
  return m_core.IsPluginWaiting() ? &m_core.GetTrackerRunOptions() : nullptr;
}

// This is the controller's own list, so changes made through the reference show up in the
// tracker's result.
TrackList& AppCoreAutoRunHost::GetTrackList() { return m_core.GetTrackerResult().tracks; }

void AppCoreAutoRunHost::ResetForDataset() { m_core.SendMessage(MSG_RESET, 0, 0); }

void AppCoreAutoRunHost::ClearImageList() { m_core.SendMessage(MSG_CLEAR_IMAGE_LIST, 0, 0); }

// While images are being processed or saved the call does nothing, and it does not try again
// later; a caller that still wants them freed has to call once more.
void AppCoreAutoRunHost::FreeImagesWhenIdle() {
  if (!m_core.IsProcessingImages() && !m_core.IsSavingImages()) m_core.FreeImages();
}

// The settings go to the controller first, as StartRun is not told the run type. This starter also
// sets the skip-config value to 0, which the fast-tracker and median-combine starters leave as it
// is.
const char* AppCoreAutoRunHost::StartTrackerRun() {
  m_core.SetSkipTrackerConfig(0);
  m_core.SetRunType(3);
  return m_core.StartRun(false);
}

// The auto-run's starters have no busy test.
const char* AppCoreAutoRunHost::StartFastTrackerRun() {
  m_core.SetRunType(RUN_FAST_TRACKER);
  return m_core.StartRun(false);
}

bool AppCoreAutoRunHost::SaveFastTrackFiles(const std::string& all, const std::string& matched,
                                            const std::string& unmatched, int count, std::string* error) {
  return m_core.SaveFastTrackFiles(all, matched, unmatched, count, error);
}

// Writes the controller's fast tracks directly. Unlike SaveFastTrackFiles it has no error text to
// give, only false.
bool AppCoreAutoRunHost::SaveFastTrackCsvFiles(const std::string& all, const std::string& matched,
                                               const std::string& unmatched, int count) {
  return WriteFastTrackCsvFiles(m_core.GetFastTracks(), all, matched, unmatched, count);
}

const char* AppCoreAutoRunHost::StartMedianCombine() {
  m_core.SetRunType(RUN_MEDIAN_COMBINE);
  return m_core.StartRun(false);
}

bool AppCoreAutoRunHost::LoadStarCatalog() { return m_core.LoadStarCatalog(false); }

// Loads and reduces the star catalogue of the saved settings for the field of a frame file, in a
// catalogue of its own that is dropped after; false with the reason when it does not load (no
// settings, a tile missing, too few stars).
bool AppCoreAutoRunHost::CheckStarCatalog(const std::string& framePath, std::string* reason) {
  SETTINGS_STARCATALOG settings;
  if (!ReadStarCatalogSettings(&settings)) {
    *reason = "Unable to load star catalog settings (Settings->Star Catalog)";
    return false;
  }
  CFITSHeader header;
  int width = 0, height = 0;
  double start = 0;
  // An unreadable header does not end the check: size and time stay 0, and the WCS load below
  // decides whether to go on.
  if (header.ReadFile(framePath, false)) {
    header.GetInt("NAXIS1", &width);
    header.GetInt("NAXIS2", &height);
    header.GetObsTime(&start);
  }
  // This frame gets a size, a time and a WCS, which describe the field; no step here reads the
  // file's pixels into it.
  CImgData frame;
  frame.SetContext(&m_core);
  frame.SetSize(width, height);
  frame.SetObsTime(start);
  if (!frame.LoadWCSFromFile(framePath)) {
    *reason = "'" + framePath + "' lacks WCS information";
    return false;
  }
  frame.SetWCSValid(true);
  // Follows the WCS load, whose values it works from, and comes before the catalogue is asked for
  // this frame's field.
  frame.UpdateScaleAndRotation();
  StarCatalog catalog(&m_core);
  catalog.SetSettings(settings);
  // The stars are reduced only if the load succeeded. Either failure reports the catalogue's last
  // error, or a general text when that is empty.
  if (!catalog.LoadCatalogForImages({&frame}) || !catalog.ReduceStarsForImage(&frame)) {
    *reason = catalog.GetLastError().empty() ? "Failed to load star catalog" : catalog.GetLastError();
    return false;
  }
  return true;
}

bool AppCoreAutoRunHost::AllowsFewImages() { return m_core.GetSettingsTracker().allowFewImages; }

const TRACKER_METADATA* AppCoreAutoRunHost::GetTrackerMetadata() { return m_core.GetTrackerMetadata(); }

int AppCoreAutoRunHost::GetFastTrackCount() { return static_cast<int>(m_core.GetFastTracks().size()); }

FastTrackList& AppCoreAutoRunHost::GetFastTracks() { return m_core.GetFastTracks(); }

// Opens the results window when its logic is not there yet, then looks it up again. False means
// that there is still no window or that the matching did not start.
bool AppCoreAutoRunHost::StartFastSatelliteMatch() {
  constexpr const char* kResultsWindow = "WndFastTrackerResults";
  if (m_core.WindowLogic<CFastTrackerResultsDlg>(kResultsWindow) == nullptr) m_core.ShowCatalogWindow(kResultsWindow, true);
  CFastTrackerResultsDlg* results = m_core.WindowLogic<CFastTrackerResultsDlg>(kResultsWindow);
  return results != nullptr && results->StartMatchArtSats();
}

OBSERVATORY_INFO AppCoreAutoRunHost::GetObservatoryCopy(bool* defined) { return m_core.GetObservatoryCopy(defined); }

bool AppCoreAutoRunHost::IsInteractive() { return m_core.IsInteractive(); }

void AppCoreAutoRunHost::SetAutoRunActive(bool active) { m_core.SetAutoRunActive(active); }

// Returns the list's logic, opening its window first if needed; null when that fails.
CObsListADESDlg* AppCoreAutoRunHost::OpenObservationList() {
  // Sent rather than posted, because the lookup on the next line counts on the window having been
  // opened.
  if (m_core.WindowLogic<CObsListADESDlg>(kObsListWindow) == nullptr) m_core.SendMessage(MSG_SHOW_OBS_LIST_ADES, 0, 0);
  CObsListADESDlg* list = m_core.WindowLogic<CObsListADESDlg>(kObsListWindow);
  // A report host already set is kept; only a list without one gets this object's.
  if (list != nullptr && list->GetReportHost() == nullptr) list->SetReportHost(m_pReportHost.get());
  return list;
}

// Opens the window on demand like OpenObservationList, but attaches no host to it.
CVerifyTrackDlg* AppCoreAutoRunHost::OpenVerifyTrack() {
  if (m_core.WindowLogic<CVerifyTrackDlg>(kVerifyTrackWindow) == nullptr) m_core.SendMessage(MSG_VERIFY_TRACK, 0, 0);
  return m_core.WindowLogic<CVerifyTrackDlg>(kVerifyTrackWindow);
}

// Only looks the window up and does not open it, so null is an ordinary answer.
CTrackNavigatorDlg* AppCoreAutoRunHost::GetOpenTrackNavigator() {
  return m_core.WindowLogic<CTrackNavigatorDlg>("WndTrackNavigator");
}

TrackNavigatorHost* AppCoreAutoRunHost::GetTrackNavigatorHost() { return m_pNavigatorHost.get(); }

ReportHost* AppCoreAutoRunHost::GetReportHost() { return m_pReportHost.get(); }

VerifyTrackHost* AppCoreAutoRunHost::GetVerifyTrackHost() { return m_pVerifyTrackHost.get(); }

void AppCoreAutoRunHost::SendVerifyTrack(int64_t kind) { m_core.SendMessage(MSG_VERIFY_TRACK, kind, 0); }

void AppCoreAutoRunHost::SendProgress(int64_t kind, int64_t value) {
  m_core.SendMessage(MSG_PROGRESS_GENERIC, kind, value);
}

// Carries the same message as SendProgress, but posted, so the caller does not wait for it to be
// handled.
void AppCoreAutoRunHost::PostProgress(int64_t kind, int64_t value) {
  m_core.PostMessage(MSG_PROGRESS_GENERIC, kind, value);
}

// With no progress window there is nobody to abort, so the answer is false.
bool AppCoreAutoRunHost::IsProgressAborted() {
  CProgressGenericDlg* progress = m_core.WindowLogic<CProgressGenericDlg>("WndProgressGeneric");
  return progress != nullptr && progress->IsAbortRequested();
}

void AppCoreAutoRunHost::EndCommandLineRun(int status) { m_core.QuitProcess(status); }

bool AppCoreAutoRunHost::StartExpress() { return m_core.StartExpressForAutoRun(); }
