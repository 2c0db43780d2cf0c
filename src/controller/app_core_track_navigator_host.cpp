// The navigator's host over the controller.
#include "controller/app_core_track_navigator_host.h"

#include "astrometry/star_catalog.h"
#include "automation/auto_run_dlg.h"
#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "controller/field_position_job.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "orbits/findorb_client.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/find_track_radec_dlg.h"
#include "review/find_track_xy_dlg.h"
#include "review/progress_compute_confidence_dlg.h"
#include "review/verify_track_dlg.h"

// Image 0 serves as the reference; null means that no image is loaded.
CImgData* AppCoreTrackNavigatorHost::GetReferenceImage() {
  return g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
}

// Hands out the controller's own list and not a copy, so whatever a caller changes in it changes
// the tracker result.
TrackList& AppCoreTrackNavigatorHost::GetTrackList() {
  static TrackList none;  // without a controller there is no reference image, so nothing reads it
  return g_pAppCore != nullptr ? g_pAppCore->GetTrackerResult().tracks : none;
}

std::vector<double> AppCoreTrackNavigatorHost::GetImageTimes() {
  std::vector<double> times;
  if (g_pAppCore == nullptr) return times;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    // Absent images are skipped, so positions can shift: if image 1 of three is missing, the time
    // of image 2 is at index 1.
    if (const CImgData* image = g_pAppCore->GetImage(i)) times.push_back(image->GetObsTime());
  }
  return times;
}

int AppCoreTrackNavigatorHost::GetImageCount() { return g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0; }

bool AppCoreTrackNavigatorHost::GetFirstImagePath(std::string* path) {
  return g_pAppCore != nullptr && g_pAppCore->GetImageFilename(0, *path);
}

std::vector<std::string> AppCoreTrackNavigatorHost::GetImagePaths() {
  std::vector<std::string> paths;
  if (g_pAppCore == nullptr) return paths;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    // Skips the same images as GetImageTimes, so equal positions in the two lists belong to the
    // same image as long as the loaded set has not changed.
    if (const CImgData* image = g_pAppCore->GetImage(i)) paths.push_back(image->GetPath());
  }
  return paths;
}

uint32_t AppCoreTrackNavigatorHost::GetLastImageChecksum() {
  return g_pAppCore != nullptr ? g_pAppCore->GetLastImageChecksum() : 0;
}

int AppCoreTrackNavigatorHost::GetRunType() { return g_pAppCore != nullptr ? g_pAppCore->GetRunType() : 0; }

// True for any active auto run; how the run was started is not asked here.
bool AppCoreTrackNavigatorHost::IsCmdLineAutoRun() { return g_pAppCore != nullptr && g_pAppCore->IsAutoRunActive(); }

bool AppCoreTrackNavigatorHost::IsCmdLineReviewActive() {
  return g_pAppCore != nullptr && g_pAppCore->IsCmdLineReviewActive();
}

void AppCoreTrackNavigatorHost::ContinueCmdLineReview() {
  // The check is false without a controller, so the pointer needs no test of its own. Outside a
  // review the call does nothing.
  if (IsCmdLineReviewActive()) g_pAppCore->GetCmdLineReview()->Continue();
}

void AppCoreTrackNavigatorHost::StopCmdLineReview(const std::string& reason) {
  if (IsCmdLineReviewActive()) g_pAppCore->GetCmdLineReview()->Fail(reason);
}

// Returns a copy with shared ownership, so a holder can go on reading it after the controller has
// replaced its own record. Null means that there is no metadata.
std::shared_ptr<const TRACKER_METADATA> AppCoreTrackNavigatorHost::GetTrackerMetadata() {
  const TRACKER_METADATA* metadata = g_pAppCore != nullptr ? g_pAppCore->GetTrackerMetadata() : nullptr;
  return metadata != nullptr ? std::make_shared<const TRACKER_METADATA>(*metadata) : nullptr;
}

bool AppCoreTrackNavigatorHost::HasConfidenceProgress() { return g_pAppCore != nullptr; }

void AppCoreTrackNavigatorHost::ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) {
  if (g_pAppCore == nullptr) return;
  // The window is shown first because its dialog may not exist before that, and the cancel flag
  // can be attached only to an existing dialog. Hiding ignores the flag.
  g_pAppCore->ShowWndProgressComputeConfidence(show);
  if (!show) return;
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->AttachCancelFlag(cancel);
}

void AppCoreTrackNavigatorHost::UpdateConfidenceProgress(int started, int total) {
  if (g_pAppCore == nullptr) return;
  // An update is dropped when the progress window is gone; the computation itself is not affected.
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->ShowProgress(started, total);
}

void AppCoreTrackNavigatorHost::PostAutoRunStepDone(int kind, int result) {
  if (g_pAppCore == nullptr) return;
  // The kind and the result travel as the two message parameters. Without an auto run dialog
  // nobody is told that the step is done.
  if (CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg()) run->PostMessage(MSG_STEP_DONE, kind, result);
}

bool AppCoreTrackNavigatorHost::LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  SETTINGS_ORBITAL_ELEMENTS settings;
  // The limits are filled in even when the read fails, with whatever the settings record holds
  // then, so the caller has to look at the return value.
  const bool read = LoadOrbitalElementsSettings(settings);
  limits->match_distance = settings.matchDistance;
  limits->speed_tolerance = settings.matchSpeed;
  limits->pa_tolerance = settings.matchPA;
  return read;
}

// True means that the record was filled, not that a limit is overridden. The three use flags tell
// that one by one: with only speedSet true, distance and angle are copied but not marked for use.
bool AppCoreTrackNavigatorHost::GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) {
  if (g_pAppCore == nullptr || !g_pAppCore->IsAutoRunActive()) return false;
  const CAutoRunDlg* run = g_pAppCore->GetAutoRunDlg();
  if (run == nullptr) return false;
  const SETTINGS_OVERRIDE_OBJ_MATCH& match = run->GetObjMatchOverride();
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

// Without a reference image the answer is false, the same as for an ordinary image.
bool AppCoreTrackNavigatorHost::IsTrackFileOnly() {
  const CImgData* reference = GetReferenceImage();
  return reference != nullptr && reference->IsTrackFileOnly();
}

void AppCoreTrackNavigatorHost::LoadStarCatalog() {
  if (g_pAppCore != nullptr) g_pAppCore->LoadStarCatalog(false);
}

bool AppCoreTrackNavigatorHost::IsLoadingStarCatalog() {
  return g_pAppCore != nullptr && g_pAppCore->IsLoadingStarCatalog();
}

// The result tells whether the request was dealt with, not whether the track passed. A missing
// star catalog is reported to the user here and so returns true; false means that there is no
// controller or no verify window.
bool AppCoreTrackNavigatorHost::VerifyTrack(IMG_TRACK* track) {
  if (g_pAppCore == nullptr) return false;
  const bool trackFileOnly = IsTrackFileOnly();
  // A set that consists only of a track file needs neither the star catalog nor the viewer, and it
  // gets the snapshot display further down instead of the stacks.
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
  // Looked up again because the window may have been created just now. It is still null if opening
  // it failed.
  CVerifyTrackDlg* dlg = g_pAppCore->GetDlgVerifyTrack();
  if (dlg == nullptr) return false;
  // The track has to be in place before either display call, since neither of them is given one.
  dlg->SetCurrentTrack(track);
  if (trackFileOnly) {
    dlg->ShowCurTrack_Snapshot();
  } else {
    dlg->ShowTrackStacks();
  }
  return true;
}

void AppCoreTrackNavigatorHost::HideVerifyTrackWindow() {
  if (g_pAppCore != nullptr && g_pAppCore->GetDlgVerifyTrack() != nullptr) {
    g_pAppCore->ShowCatalogWindow("WndVerifyTrack", false);
  }
}

bool AppCoreTrackNavigatorHost::AskSkyPosition(double* ra, double* dec) {
  if (g_pAppCore == nullptr) return false;
  bool collected = false;
  // The values are read inside the callback, where the window's logic is at hand. The captures are
  // references to locals, so the callback must not run after this method has returned.
  const bool confirmed = g_pAppCore->RunModalWindow("WndFindTrackRADEC", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CFindTrackRADECDlg>();
    if (logic == nullptr) return;
    collected = true;
    *ra = logic->GetSettings().ra;
    *dec = logic->GetSettings().dec;
  });
  // Confirmation alone is not enough: if the logic was not of the expected type, ra and dec were
  // never written and the answer must be false.
  return confirmed && collected;
}

bool AppCoreTrackNavigatorHost::AskPixelPosition(double* x, double* y) {
  if (g_pAppCore == nullptr) return false;
  bool collected = false;
  const bool confirmed = g_pAppCore->RunModalWindow("WndFindTrackXY", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CFindTrackXYDlg>();
    if (logic == nullptr) return;
    collected = true;
    *x = logic->GetSettings().x;
    *y = logic->GetSettings().y;
  });
  // As in AskSkyPosition, x and y are valid only if the user confirmed and the callback read them.
  return confirmed && collected;
}

bool AppCoreTrackNavigatorHost::GetEphemerisPosition(double* x, double* y) {
  const CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr;
  // The lookup also delivers rate and angle, which are not needed here and are thrown away; only
  // the position of entry 0 goes back to the caller.
  double rate = 0, angle = 0;
  return images != nullptr && images->GetEntryEphemeris(0, &rate, &angle, x, y);
}

void AppCoreTrackNavigatorHost::ShowNamedWindow(const std::string& name, bool show) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name.c_str(), show);
}

// The list is looked up after the show call, so true means that the window really exists.
bool AppCoreTrackNavigatorHost::ShowObservationList() {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowObsListADES();
  return g_pAppCore->GetDlgObsListADES() != nullptr;
}

// Does not open the list itself: without a window from an earlier ShowObservationList the answer
// is false and the file is not read.
bool AppCoreTrackNavigatorHost::LoadObservationFile(const std::string& path) {
  CObsListADESDlg* list = g_pAppCore != nullptr ? g_pAppCore->GetDlgObsListADES() : nullptr;
  return list != nullptr && list->LoadFromObsFile(path);
}
