// The controller's answers to the Z.A.Z.O. results.
#include "controller/review/fast_tracker_results_host.h"

#include <cmath>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "controller/field_position_job.h"
#include "controller/find_track_dialogs.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "orbits/obj_known_job.h"
#include "review/fast_track_pos_dlg.h"
#include "review/fast_tracker_results_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Registers the function that supplies the field centre from the results window. The lambda
// captures nothing and looks up the controller and window on each call, so it does not depend on
// this host's lifetime. It answers false when the window is missing or has no custom position.
AppCoreFastTrackerResultsHost::AppCoreFastTrackerResultsHost() {
  SetArtSatFastTrackerFieldCentre([](double* ra, double* dec) {
    auto* results = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") : nullptr;
    return results != nullptr && results->GetCustomPosition(ra, dec);
  });
}

// A reference cannot stand for a missing list, so unlike its neighbours this method requires an
// existing controller.
FastTrackList& AppCoreFastTrackerResultsHost::GetFastTracks() { return g_pAppCore->GetFastTracks(); }

std::vector<CImgData*> AppCoreFastTrackerResultsHost::GetImages() {
  return g_pAppCore != nullptr ? g_pAppCore->GetImages() : std::vector<CImgData*>{};
}

// Reports through *defined whether an observatory profile is set. The rule is returned either way,
// so a caller that needs a real profile must check the flag and not the rule.
MID_EXPOSURE_RULE AppCoreFastTrackerResultsHost::GetMidExposureRule(bool* defined) {
  *defined = false;
  if (g_pAppCore == nullptr) return {};
  // Called for the flag alone; the returned copy is not used.
  g_pAppCore->GetObservatoryCopy(defined);
  return g_pAppCore->GetMidExposureRule();
}

void AppCoreFastTrackerResultsHost::AddStatus(const std::string& text) { AddStatus0(text, false); }

// No controller counts as attended here, the opposite of the report and submission window hosts.
bool AppCoreFastTrackerResultsHost::IsUnattended() { return g_pAppCore != nullptr && g_pAppCore->IsUnattended(); }
// Questions about plugin and automatic runs, and the limits that go with them, are answered by
// m_navigator, so both sides work from the same run state.
bool AppCoreFastTrackerResultsHost::IsPluginRun() { return m_navigator.IsPluginRun(); }
bool AppCoreFastTrackerResultsHost::IsCmdLineAutoRun() { return m_navigator.IsCmdLineAutoRun(); }
ConfidencePruneLimits AppCoreFastTrackerResultsHost::GetPruneLimits() { return m_navigator.GetConfidencePruneLimits(); }
void AppCoreFastTrackerResultsHost::ResumeWaitingPlugins() { m_navigator.ResumeWaitingPlugins(); }
void AppCoreFastTrackerResultsHost::PostAutoRunStepDone(int kind, int result) {
  m_navigator.PostAutoRunStepDone(kind, result);
}
bool AppCoreFastTrackerResultsHost::LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  return m_navigator.LoadMatchSettings(limits);
}
bool AppCoreFastTrackerResultsHost::GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) {
  return m_navigator.GetAutoRunMatchOverride(override);
}
bool AppCoreFastTrackerResultsHost::GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  return m_navigator.GetPluginMatchLimits(limits);
}

bool AppCoreFastTrackerResultsHost::StartObjectsInField(CWnd* requester) {
  // The request constant marks the job as coming from this window, so it must stay distinct from
  // those of other requesters.
  return BeginFieldPositionJob(requester, kKnownObjectsRequestFastTracker);
}

void AppCoreFastTrackerResultsHost::HideVerifyTrackWindow() { m_navigator.HideVerifyTrackWindow(); }

bool AppCoreFastTrackerResultsHost::AskPixelPosition(int* imageNumber, double* x, double* y) {
  SETTINGS_FIND_TRACK_XY settings;
  // The outputs are written only after the dialog is accepted; on a cancel the caller's values
  // stay as they were. AskSkyPosition follows the same rule.
  if (!AskFindTrackXY(&settings)) return false;
  *imageNumber = settings.image;
  *x = settings.x;
  *y = settings.y;
  return true;
}

bool AppCoreFastTrackerResultsHost::AskSkyPosition(int* imageNumber, double* ra, double* dec) {
  SETTINGS_FIND_TRACK_RADEC settings;
  if (!AskFindTrackRADEC(&settings)) return false;
  *imageNumber = settings.image;
  *ra = settings.ra;
  *dec = settings.dec;
  return true;
}

bool AppCoreFastTrackerResultsHost::GetEntryEphemeris(int index, double* x, double* y) {
  const CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr;
  // The image list returns rate and angle together with the position; only the position is passed
  // on.
  double rate = 0, angle = 0;
  return images != nullptr && images->GetEntryEphemeris(index, &rate, &angle, x, y);
}

void AppCoreFastTrackerResultsHost::OpenViewer() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowDlgImgViewer();
}

bool AppCoreFastTrackerResultsHost::HasViewer() { return g_pAppCore != nullptr && g_pAppCore->GetImgViewerDlg() != nullptr; }

bool AppCoreFastTrackerResultsHost::HasImageManager() {
  return g_pAppCore != nullptr && g_pAppCore->GetImageManagerDlg() != nullptr;
}

void AppCoreFastTrackerResultsHost::CentreViewerOn(double x, double y) {
  CImgViewerDlg* viewer = g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer == nullptr) return;
  // Rounded once, so that the viewer and the image list get the same whole-pixel centre. Halves go
  // away from zero: 10.5 becomes 11 and -10.5 becomes -11.
  const double cx = std::lround(x), cy = std::lround(y);
  viewer->CenterOnXY(static_cast<int>(cx), static_cast<int>(cy));
  // The image selected next keeps this centre in place of the list's own following.
  if (CImageManagerDlg* images = g_pAppCore->GetImageManagerDlg()) images->SetPendingCentre(cx, cy);
}

// A selection the list did not get from the user never stops its own animation, so an animation
// step needs no mark of its own here.
void AppCoreFastTrackerResultsHost::SelectOnlyImage(int index, bool /*animationStep*/) {
  if (CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    // The true makes this image replace the current selection, where
    // AppCoreFastTrackPosHost::AddImageToSelection passes false to extend it.
    images->SelectRange(index, 1, true);
  }
}

void AppCoreFastTrackerResultsHost::ShowTrackPositions() {
  if (g_pAppCore == nullptr) return;
  // Shown only when it is not open yet, while the refresh below runs in both cases, so a window
  // that is already open also picks up the current track.
  if (g_pAppCore->FindWindow("WndFastTrackPos") == nullptr) g_pAppCore->ShowCatalogWindow("WndFastTrackPos", true);
  if (auto* positions = g_pAppCore->WindowLogic<CFastTrackPosDlg>("WndFastTrackPos")) positions->Refresh();
}
