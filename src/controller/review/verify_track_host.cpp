// The verify-track window's host over the controller.
#include "controller/review/verify_track_host.h"

#include "review/snapshot_viewer_dlg.h"

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "lightcurve/photometry_dlg.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Forwards the verify-track window's needs to the global controller, tested on each call so that
// the host works before one exists and after it is gone. The window getters only look a window up
// and may return null; the matching show calls open it, so a caller that needs the window shows it
// first and then asks for it. Values fall back to an empty list, zero or a default-built struct.
// The host itself holds no state.
std::vector<CImgData*> AppCoreVerifyTrackHost::GetImages() {
  return g_pAppCore ? g_pAppCore->GetImages() : std::vector<CImgData*>();
}

CImgViewerDlg* AppCoreVerifyTrackHost::GetViewer() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CImgViewerDlg>("WndImgViewer") : nullptr;
}

void AppCoreVerifyTrackHost::ShowViewer() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndImgViewer", true);
}

CBlinkStacksDlg* AppCoreVerifyTrackHost::GetBlinkStacks() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CBlinkStacksDlg>("WndBlinkStacks") : nullptr;
}

void AppCoreVerifyTrackHost::ShowBlinkStacks() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndBlinkStacks", true);
}

CSnapshotViewerDlg* AppCoreVerifyTrackHost::GetSnapshotViewer() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CSnapshotViewerDlg>("WndSnapshotViewer") : nullptr;
}

void AppCoreVerifyTrackHost::ShowSnapshotViewer() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndSnapshotViewer", true);
}

CObsListADESDlg* AppCoreVerifyTrackHost::GetObsListADES() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CObsListADESDlg>("WndObsListADES") : nullptr;
}

// Without a controller or photometry dialog nothing is added and no window is shown. The
// observations are passed as pointers, so the entries must stay alive at least for the duration of
// this call.
void AppCoreVerifyTrackHost::AddPhotometrySet(const std::vector<const OBSERVATION_ENTRY*>& observations) {
  if (g_pAppCore == nullptr) return;
  CPhotometryDlg* photometry = g_pAppCore->GetDlgPhotometry();
  if (photometry == nullptr) return;
  // The new set comes first, ahead of the observations meant for it.
  photometry->AddNewSet();
  bool defined = false;
  const OBSERVATORY_INFO* observatory = g_pAppCore->GetObservatory(&defined);
  // The profile is passed on only when the controller flags it as defined; otherwise the dialog
  // gets null, even if the returned pointer is not null.
  photometry->AddObservations(defined ? observatory : nullptr, observations);
  g_pAppCore->ShowWndPhotometry(true);
}

void AppCoreVerifyTrackHost::ShowObsListADES() {
  if (g_pAppCore) g_pAppCore->ShowObsListADES();
}

bool AppCoreVerifyTrackHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

CImageManagerDlg* AppCoreVerifyTrackHost::GetImageManager() {
  return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
}

CTrackNavigatorDlg* AppCoreVerifyTrackHost::GetTrackNavigator() {
  return g_pAppCore ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
}

int AppCoreVerifyTrackHost::GetCentroidRadius() { return g_pAppCore ? g_pAppCore->GetCentroidRadius() : 0; }

OBSERVATORY_INFO AppCoreVerifyTrackHost::GetObservatory() {
  // The flag is needed only for the call and is dropped, so the caller cannot tell an undefined
  // profile from a defined one here.
  bool defined = false;
  return g_pAppCore ? g_pAppCore->GetObservatoryCopy(&defined) : OBSERVATORY_INFO{};
}

APERTURE_SETTINGS AppCoreVerifyTrackHost::GetApertureSettings() {
  if (g_pAppCore != nullptr) return g_pAppCore->GetApertureSettings();
  // Without a controller the base class supplies the settings.
  return VerifyTrackHost::GetApertureSettings();
}

CompStarList AppCoreVerifyTrackHost::GetActiveCompStars() { return CopyActiveCompStars(); }

const StarCatalog* AppCoreVerifyTrackHost::GetStarCatalog() {
  return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
}

MID_EXPOSURE_RULE AppCoreVerifyTrackHost::GetMidExposureRule() {
  return g_pAppCore ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

std::string AppCoreVerifyTrackHost::GetRunOutputDir() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun != nullptr ? autoRun->GetOutputDir() : std::string();
}

// Both outputs are written when the result is true and left untouched when it is false, so a
// caller can preset its own defaults.
bool AppCoreVerifyTrackHost::GetSnapshotLevels(int* contrast, int* intensity) {
  if (g_pAppCore == nullptr) return false;
  const TrackerRunOptions& options = g_pAppCore->GetTrackerRunOptions();
  // A waiting plug-in wins over the auto-run: with 3 and 2 in its options and 5 and 4 in the
  // auto-run settings, the caller gets 3 and 2.
  if (options.pluginWaiting) {
    *contrast = options.contrastLevel;
    *intensity = options.intensityLevel;
    return true;
  }
  CAutoRunDlg* autoRun = g_pAppCore->GetAutoRunDlg();
  if (autoRun == nullptr) return false;
  *contrast = autoRun->GetSettings().imageContrastLevel;
  *intensity = autoRun->GetSettings().imageIntensityLevel;
  return true;
}
