// The navigator's host over the controller.
#include "controller/review/track_navigator_host.h"

#include <cstring>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "automation/auto_run_dlg.h"
#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "controller/review/track_follow_host.h"
#include "controller/field_position_job.h"
#include "controller/find_track_dialogs.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/progress_generic_dlg.h"
#include "core/user_notices.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"
#include "platform/main_thread.h"
#include "reports/existing_observations_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "review/observation_job.h"
#include "review/progress_compute_confidence_dlg.h"
#include "review/track_filter.h"
#include "review/track_flux.h"
#include "review/verify_track_dlg.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Kinds of MSG_PROGRESS_GENERIC the observation worker sends, and the title's buffer size.
constexpr int kProgressTitleKind = 3;
constexpr int kProgressPosKind = 4;
constexpr int kProgressHideKind = 5;
// Size including the terminator: SendProgress fills at most 99 characters.
constexpr size_t kProgressTitleBytes = 100;

}  // namespace

// The first loaded image stands for the whole set; null when nothing is loaded, which callers here
// treat as having no data.
CImgData* AppCoreTrackNavigatorHost::GetReferenceImage() {
  return g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
}

// Returns the controller's own list, not a copy, so changes made through the reference reach the
// tracker result.
TrackList& AppCoreTrackNavigatorHost::GetTrackList() {
  static TrackList none;  // without a controller there is no reference image, so nothing reads it
  return g_pAppCore != nullptr ? g_pAppCore->GetTrackerResult().tracks : none;
}

std::vector<double> AppCoreTrackNavigatorHost::GetImageTimes() {
  std::vector<double> times;
  if (g_pAppCore == nullptr) return times;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    // Null images are skipped, so the result can be shorter than the image count, and an index
    // into it is then not an image index. GetImages keeps the null entries instead, so its
    // positions match the controller's.
    if (const CImgData* image = g_pAppCore->GetImage(i)) times.push_back(image->GetObsTime());
  }
  return times;
}

std::vector<CImgData*> AppCoreTrackNavigatorHost::GetImages() {
  std::vector<CImgData*> images;
  if (g_pAppCore == nullptr) return images;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) images.push_back(g_pAppCore->GetImage(i));
  return images;
}

int AppCoreTrackNavigatorHost::GetImageCount() { return g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0; }

bool AppCoreTrackNavigatorHost::GetFirstImagePath(std::string* path) {
  return g_pAppCore != nullptr && g_pAppCore->GetImageFilename(0, *path);
}

std::vector<std::string> AppCoreTrackNavigatorHost::GetImagePaths() {
  std::vector<std::string> paths;
  if (g_pAppCore == nullptr) return paths;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    if (const CImgData* image = g_pAppCore->GetImage(i)) paths.push_back(image->GetPath());
  }
  return paths;
}

uint32_t AppCoreTrackNavigatorHost::GetLastImageChecksum() {
  return g_pAppCore != nullptr ? g_pAppCore->GetLastImageChecksum() : 0;
}

int AppCoreTrackNavigatorHost::GetRunType() { return g_pAppCore != nullptr ? g_pAppCore->GetRunType() : 0; }

bool AppCoreTrackNavigatorHost::IsCmdLineAutoRun() { return g_pAppCore != nullptr && g_pAppCore->IsAutoRunActive(); }

bool AppCoreTrackNavigatorHost::IsCmdLineReviewActive() {
  return g_pAppCore != nullptr && g_pAppCore->IsCmdLineReviewActive();
}

void AppCoreTrackNavigatorHost::ContinueCmdLineReview() {
  // The activity test also covers a missing controller, so g_pAppCore may be used here without a
  // check of its own.
  if (IsCmdLineReviewActive()) g_pAppCore->GetCmdLineReview()->Continue();
}

void AppCoreTrackNavigatorHost::StopCmdLineReview(const std::string& reason) {
  if (IsCmdLineReviewActive()) g_pAppCore->GetCmdLineReview()->Fail(reason);
}

std::shared_ptr<const TRACKER_METADATA> AppCoreTrackNavigatorHost::GetTrackerMetadata() {
  const TRACKER_METADATA* metadata = g_pAppCore != nullptr ? g_pAppCore->GetTrackerMetadata() : nullptr;
  // Hands out a copy, so a reader can keep it after the controller's own record changes or goes
  // away. Null means there is no metadata.
  return metadata != nullptr ? std::make_shared<const TRACKER_METADATA>(*metadata) : nullptr;
}

bool AppCoreTrackNavigatorHost::HasConfidenceProgress() { return g_pAppCore != nullptr; }

void AppCoreTrackNavigatorHost::ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowWndProgressComputeConfidence(show);
  // The cancel flag is attached only after showing, since the dialog may not exist before that.
  // Hiding ends here, with no flag to attach.
  if (!show) return;
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->AttachCancelFlag(cancel);
}

void AppCoreTrackNavigatorHost::UpdateConfidenceProgress(int started, int total) {
  if (g_pAppCore == nullptr) return;
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->UpdateProgress(started, total);
}

void AppCoreTrackNavigatorHost::PostAutoRunStepDone(int kind, int result) {
  if (g_pAppCore == nullptr) return;
  // Posted rather than sent, so the caller goes on without waiting for the run to handle the
  // finished step. Without a run window the notice is dropped.
  if (CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg()) run->PostMessage(MSG_STEP_DONE, kind, result);
}

bool AppCoreTrackNavigatorHost::LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  SETTINGS_ORBITAL_ELEMENTS settings;
  // The limits are filled whatever the result: when reading fails, they carry whatever the
  // settings structure then holds, and the return value tells the caller so.
  const bool read = LoadOrbitalElementsSettings(settings);
  limits->match_distance = settings.matchDistance;
  limits->speed_tolerance = settings.matchSpeed;
  limits->pa_tolerance = settings.matchPA;
  return read;
}

bool AppCoreTrackNavigatorHost::GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) {
  // An existing run window is not enough: the override applies only while an automatic run is
  // active.
  if (g_pAppCore == nullptr || !g_pAppCore->IsAutoRunActive()) return false;
  const CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg();
  if (run == nullptr) return false;
  const SETTINGS_OVERRIDE_OBJ_MATCH& match = run->GetObjMatchOverride();
  // Each tolerance has its own switch. With only distanceSet true, for example, the distance
  // replaces the saved one while speed and position angle are copied too but marked as unused.
  override->useDistance = match.distanceSet;
  override->useSpeed = match.speedSet;
  override->usePA = match.paSet;
  override->distance = match.distance;
  override->speedTolerance = match.speed;
  override->paTolerance = match.pa;
  return true;
}

bool AppCoreTrackNavigatorHost::BeginKnownObjects(CWnd* receiver) {
  return BeginFieldPositionJob(receiver, kKnownObjectsRequestFastTracker);
}

bool AppCoreTrackNavigatorHost::IsTrackFileOnly() {
  // Judged by the first image alone; with no image loaded the answer is false.
  const CImgData* reference = GetReferenceImage();
  return reference != nullptr && reference->IsTrackFileOnly();
}

void AppCoreTrackNavigatorHost::LoadStarCatalog() {
  if (g_pAppCore != nullptr) g_pAppCore->LoadStarCatalog(false);
}

bool AppCoreTrackNavigatorHost::IsLoadingStarCatalog() {
  return g_pAppCore != nullptr && g_pAppCore->IsLoadingStarCatalog();
}

bool AppCoreTrackNavigatorHost::HasStarCatalog() {
  const StarCatalog* catalog = g_pAppCore != nullptr ? g_pAppCore->GetStarCatalog() : nullptr;
  return catalog != nullptr && catalog->HasStars();
}

bool AppCoreTrackNavigatorHost::IsStarCatalogSet() {
  SETTINGS_STARCATALOG settings;
  return ReadStarCatalogSettings(&settings);
}

// False means that there is no controller or the window could not be had. A missing star catalog
// returns true, because the user has already been told and the caller need not report it again.
bool AppCoreTrackNavigatorHost::VerifyTrack(IMG_TRACK* track) {
  if (g_pAppCore == nullptr) return false;
  const bool trackFileOnly = IsTrackFileOnly();
  // A set loaded from a track file alone is shown from its snapshots, so it needs neither star
  // catalog nor image viewer.
  if (!trackFileOnly) {
    const StarCatalog* catalog = g_pAppCore->GetStarCatalog();
    if (catalog == nullptr || !catalog->HasStars()) {
      MessageBox("Error", "Please load star catalog first", MessageBoxStyle::kCritical);
      return true;
    }
    if (g_pAppCore->GetImgViewerDlg() == nullptr) g_pAppCore->ShowDlgImgViewer();
  }
  // An open window is kept, so that a running observation job of it goes on.
  if (CVerifyTrackDlg* open = g_pAppCore->GetDlgVerifyTrack()) {
    open->ShowWindow(true);
  } else {
    g_pAppCore->ShowCatalogWindow("WndVerifyTrack", true);
  }
  CVerifyTrackDlg* dlg = g_pAppCore->GetDlgVerifyTrack();
  if (dlg == nullptr) return false;
  // The track has to be set first, as both display calls below work on the window's current track.
  dlg->SetCurrentTrack(track);
  if (trackFileOnly) {
    dlg->ShowCurTrack_Snapshot();
  } else {
    dlg->ShowTrackStacks();
  }
  return true;
}

void AppCoreTrackNavigatorHost::HideVerifyTrackWindow() {
  // Tested first, so that hiding never touches a window that was not open.
  if (g_pAppCore != nullptr && g_pAppCore->GetDlgVerifyTrack() != nullptr) {
    g_pAppCore->ShowCatalogWindow("WndVerifyTrack", false);
  }
}

bool AppCoreTrackNavigatorHost::AskSkyPosition(double* ra, double* dec) {
  SETTINGS_FIND_TRACK_RADEC settings;
  // The answer goes into a local first, so a dialog that returns false leaves the caller's
  // coordinates untouched. AskPixelPosition works the same way.
  if (!AskFindTrackRADEC(&settings)) return false;
  *ra = settings.ra;
  *dec = settings.dec;
  return true;
}

bool AppCoreTrackNavigatorHost::AskPixelPosition(double* x, double* y) {
  SETTINGS_FIND_TRACK_XY settings;
  if (!AskFindTrackXY(&settings)) return false;
  *x = settings.x;
  *y = settings.y;
  return true;
}

bool AppCoreTrackNavigatorHost::GetEphemerisPosition(double* x, double* y) {
  const CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr;
  double rate = 0, angle = 0;
  // Entry 0 is the first in the image list. The rate and angle are required by the call but are
  // not passed on.
  return images != nullptr && images->GetEntryEphemeris(0, &rate, &angle, x, y);
}

void AppCoreTrackNavigatorHost::ShowNamedWindow(const std::string& name, bool show) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name.c_str(), show);
}

// Returns an empty test when the settings can't be read, the filter is not active or the current
// name matches none; callers must check for that before calling it.
TrackHiddenTest AppCoreTrackNavigatorHost::LoadActiveTrackFilter() {
  TRACK_FILTER_SETTINGS settings;
  if (!LoadTrackFilterSettings(settings) || settings.active != 1) return {};
  const TRACK_FILTER* filter = FindTrackFilter(settings.filters, settings.current);
  if (filter == nullptr) return {};
  // The filter is captured by value because the pointer leads into the local settings, which are
  // gone once this method returns.
  return [filter = *filter](const IMG_TRACK& track) { return TrackFilterHides(filter, track); };
}

bool AppCoreTrackNavigatorHost::ShowObservationList() {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowObsListADES();
  return g_pAppCore->GetDlgObsListADES() != nullptr;
}

bool AppCoreTrackNavigatorHost::LoadObservationFile(const std::string& path) {
  CObsListADESDlg* list = g_pAppCore != nullptr ? g_pAppCore->GetDlgObsListADES() : nullptr;
  return list != nullptr && list->LoadFromObsFile(path);
}

bool AppCoreTrackNavigatorHost::LoadTrackerSettings(SETTINGS_TRACKER& settings) { return LoadSettingsTracker(settings); }

bool AppCoreTrackNavigatorHost::StartConfidence(CWnd* /*navigator*/) { return false; }

ConfidencePruneLimits AppCoreTrackNavigatorHost::GetConfidencePruneLimits() {
  ConfidencePruneLimits limits;
  if (g_pAppCore == nullptr) return limits;
  // A waiting plugin's options take precedence over those of an automatic run, even if a run
  // window exists. With neither, the structure's default limits are returned.
  if (IsPluginRun()) {
    const TrackerRunOptions& options = g_pAppCore->GetTrackerRunOptions();
    limits.minConfidence = options.minTrackConfidence;
    limits.maxCount = options.numTracksToVerify;
  } else if (CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg()) {
    limits.minConfidence = run->GetSettings().minTrackConfidence;
    limits.maxCount = run->GetSettings().numTracksToVerify;
  }
  return limits;
}

bool AppCoreTrackNavigatorHost::IsPluginRun() {
  return g_pAppCore != nullptr && g_pAppCore->GetTrackerRunOptions().pluginWaiting;
}

bool AppCoreTrackNavigatorHost::GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  // Checked first because the options' tolerances count only while a plugin is waiting; otherwise
  // the caller's limits stay as they were.
  if (!IsPluginRun()) return false;
  const TrackerRunOptions& options = g_pAppCore->GetTrackerRunOptions();
  limits->match_distance = options.matchDistance;
  limits->speed_tolerance = options.matchSpeed;
  limits->pa_tolerance = options.matchPA;
  return true;
}

void AppCoreTrackNavigatorHost::ResumeWaitingPlugins() {
  if (g_pAppCore != nullptr) g_pAppCore->ResumeWaitingPlugins();
}

void AppCoreTrackNavigatorHost::FailWaitingPlugins() {
  if (g_pAppCore != nullptr) g_pAppCore->FailWaitingPlugins();
}

void AppCoreTrackNavigatorHost::ShowTrackInViewer(const IMG_TRACK& track) {
  if (g_pAppCore == nullptr) return;
  // The follow windows are updated before the viewer, so they move to the new track even if no
  // viewer can be opened below.
  ShowTrackFollowWindows();
  CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg();
  if (viewer == nullptr) {
    g_pAppCore->ShowDlgImgViewer();
    viewer = g_pAppCore->GetImgViewerDlg();
    if (viewer == nullptr) return;
  }
  viewer->SetShowCrosshair(false);
  // Goes back to the first frame before centring on the track's own x and y.
  viewer->SetFrameIndexes(0, 0);
  if (CBlinkStacksDlg* blink = g_pAppCore->GetDlgBlinkStacks()) {
    // A running blink would keep changing the frame just chosen, so it is stopped and its button
    // set to match.
    blink->SetPauseButton(true);
    blink->StopBlink();
  }
  // External image, observation overlay and stack display may be left from an earlier view; they
  // are cleared before the single Refresh at the end, so the viewer is redrawn with all changes in
  // place.
  viewer->SetUseExternalImage(false);
  viewer->ResetObsOverlay();
  viewer->SetShowStack(false);
  viewer->CenterOn(false, nullptr, nullptr, track.x, track.y);
  viewer->Refresh();
}

void AppCoreTrackNavigatorHost::SetViewerCrosshair(bool on) {
  CImgViewerDlg* viewer = g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer == nullptr) return;
  viewer->SetShowCrosshair(on);
  viewer->Refresh();
}

bool AppCoreTrackNavigatorHost::BeginObservationDownload(const std::string& designation, CWnd* receiver) {
  CExistingObservations* existing = g_pAppCore != nullptr ? g_pAppCore->GetExistingObservations() : nullptr;
  if (existing == nullptr) return false;
  // Only starts the download. True means that it was handed over, not that it succeeded; the
  // receiver is passed along for the outcome.
  existing->BeginDownload(designation, receiver, 0, false, false);
  return true;
}

void AppCoreTrackNavigatorHost::ShowDownloadedObservations(int64_t download) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowExistingObservations(true);
  if (CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations()) {
    dlg->ShowDownloadedObservations(static_cast<int>(download));
  }
}

TrackFluxMeasure AppCoreTrackNavigatorHost::GetFluxMeasure() {
  if (g_pAppCore == nullptr) return {};
  bool defined = false;
  const OBSERVATORY_INFO observatory = g_pAppCore->GetObservatoryCopy(&defined);
  const SETTINGS_SKY_BKGND sky = g_pAppCore->CopySkyBkgndSettings();
  // Observatory and sky settings are copied now, so every measurement made with this function uses
  // the same values. The reference image is looked up on each call instead, and a missing one
  // gives false. As this is captured, the function must not outlive the host.
  return [this, observatory, sky](const IMG_TRACK& track, int k, double* flux, double* snr) {
    CImgData* reference = GetReferenceImage();
    return reference != nullptr && MeasureTrackFlux(*reference, track, k, observatory, sky, flux, snr);
  };
}

bool AppCoreTrackNavigatorHost::PrepareObservationWindows(std::string* error) {
  if (g_pAppCore == nullptr) {
    *error = "CreateObs_SelectedTracks(2): Unable to instantiate ObsListADES dialog";
    return false;
  }
  bool haveList = false, haveVerify = false;
  // Windows are created and looked up on the main thread. The call waits for the block to finish,
  // which is why it can write to the two local flags by reference.
  platform::RunOnMainSync([&] {
    if (g_pAppCore->GetDlgObsListADES() == nullptr) g_pAppCore->SendMessage(MSG_SHOW_OBS_LIST_ADES, 0, 0);
    haveList = g_pAppCore->GetDlgObsListADES() != nullptr;
    // Without the list there is no point in opening the verify window; haveVerify stays false, and
    // the list's error is the one reported below.
    if (!haveList) return;
    if (g_pAppCore->GetDlgVerifyTrack() == nullptr) g_pAppCore->SendMessage(MSG_VERIFY_TRACK, 0, 0);
    haveVerify = g_pAppCore->GetDlgVerifyTrack() != nullptr;
  });
  if (!haveList) {
    *error = "CreateObs_SelectedTracks(2): Unable to instantiate ObsListADES dialog";
    return false;
  }
  if (!haveVerify) {
    *error = "CreateObs_SelectedTracks(3): Unable to instantiate VerifyTrack dialog";
    return false;
  }
  return true;
}

// Builds the observations for one track and adds them to the ADES list. Window access goes through
// the main thread, while the measuring itself runs on the calling thread.
// PrepareObservationWindows should have succeeded before: with no verify window nothing is
// created, and with no list the new entries are dropped.
void AppCoreTrackNavigatorHost::CreateTrackObservations(const IMG_TRACK& track, const OBS_IDENT& ident) {
  if (g_pAppCore == nullptr) return;
  CVerifyTrackDlg* verify = nullptr;
  int count = 0;
  bool keepStacks = false;
  platform::RunOnMainSync([&] {
    verify = g_pAppCore->GetDlgVerifyTrack();
    if (verify == nullptr) return;
    count = verify->GetNumObservations();
    // The stacks are kept only for the highest-accuracy photometry method.
    keepStacks = verify->GetSettings().photometryMethod == kPhotometryHighestAccuracy;
  });
  if (verify == nullptr) return;
  // The custom deleter frees the job on every way out, including a failure while entries are being
  // sent.
  std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)> job(
      VerifyTrack::CreateObservations(verify->GetHost(), verify, nullptr, nullptr, &track, count, ident.number.c_str(),
                                      ident.name.c_str(), ident.tracklet.c_str(), ident.known, nullptr,
                                      kObservationModeADES, keepStacks),
      VerifyTrack::FreeObservationJob);
  if (!job) return;
  // 2 marks entries of a track matched to a known object, 0 the others.
  const int64_t flag = track.knownObject != nullptr ? 2 : 0;
  for (const ObservationPtr& entry : job->observations) {
    platform::RunOnMainSync([&] {
      // Looked up for each entry, since the list can be closed between two of them.
      if (CObsListADESDlg* list = g_pAppCore->GetDlgObsListADES()) {
        // Sent, not posted: the message carries a raw pointer to an entry held by the job, which
        // must still be alive while the list handles it.
        list->SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(entry.get())), flag);
      }
    });
  }
}

void AppCoreTrackNavigatorHost::AddTrackToADESReport(const IMG_TRACK& track) {
  if (g_pAppCore == nullptr) return;
  // The window keeps the track it is handed: give it the list's own record, not the copy.
  IMG_TRACK* live = nullptr;
  for (const auto& listed : GetTrackList()) {
    // Found by comparing the bytes of the whole record, so the argument must be an unmodified
    // copy. If any field was changed since copying, nothing matches and the method returns without
    // adding anything.
    if (std::memcmp(listed.get(), &track, sizeof track) == 0) live = listed.get();
  }
  if (live == nullptr) return;
  if (g_pAppCore->GetDlgVerifyTrack() == nullptr) g_pAppCore->ShowCatalogWindow("WndVerifyTrack", true);
  CVerifyTrackDlg* verify = g_pAppCore->GetDlgVerifyTrack();
  if (verify == nullptr) return;
  verify->SetCurrentTrack(live);
  VerifyTrack::AddToADESReport(verify, true);
}

void AppCoreTrackNavigatorHost::SendProgress(int kind, int64_t value, const std::string& title) {
  if (g_pAppCore == nullptr) return;
  if (kind == kProgressTitleKind) {
    // Cut, then padded with zeros to exactly 99 characters: a 120-character title loses its last
    // 21, and a 5-character one gains 94 zeros.
    std::string text = title.substr(0, kProgressTitleBytes - 1);
    text.resize(kProgressTitleBytes - 1, '\0');
    g_pAppCore->SendMessage(MSG_PROGRESS_GENERIC, kind, MessagePayload::Text(text).Release());
  } else if (kind == kProgressPosKind || kind == kProgressHideKind) {
    // Position and hide are posted, so the worker does not wait for the window at each step. They
    // carry a plain number, with no memory that has to stay alive.
    g_pAppCore->PostMessage(MSG_PROGRESS_GENERIC, kind, value);
  } else {
    // The remaining kinds are sent, so their effect is in place before the worker goes on.
    g_pAppCore->SendMessage(MSG_PROGRESS_GENERIC, kind, value);
  }
}

bool AppCoreTrackNavigatorHost::IsProgressAborted() {
  if (g_pAppCore == nullptr) return false;
  bool aborted = false;
  // Reads the dialog on the main thread and waits for the answer; a missing progress window counts
  // as not aborted.
  platform::RunOnMainSync([&] {
    const CProgressGenericDlg* progress = g_pAppCore->GetDlgProgressGeneric();
    aborted = progress != nullptr && progress->IsAbortRequested();
  });
  return aborted;
}

void AppCoreTrackNavigatorHost::RefreshObservationList() {
  if (g_pAppCore == nullptr) return;
  // The lambda needs no captures, as g_pAppCore is global. The caller continues only after an open
  // list has handled the refresh.
  platform::RunOnMainSync([] {
    if (CObsListADESDlg* list = g_pAppCore->GetDlgObsListADES()) list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  });
}
