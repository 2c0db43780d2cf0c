// The track combination and track astrometry windows' host over the controller.
#include "controller/review/track_follow_host.h"

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_astrometry_dlg.h"
#include "review/track_combine_dlg.h"
#include "review/track_navigator_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Gives the track combination and astrometry windows access to the navigator, images, viewer and
// blink list, and makes those two windows follow the navigator. Nothing is cached, so a window
// closed between calls shows up as null or as a call without effect. ShowTrackFollowWindows works
// the other way round: it pushes a track change out to the two windows.
bool AppCoreTrackFollowHost::HasNavigator() { return g_pAppCore != nullptr && g_pAppCore->GetDlgTrackNavigator() != nullptr; }

IMG_TRACK* AppCoreTrackFollowHost::GetCurrentTrack() {
  CTrackNavigatorDlg* navigator = g_pAppCore != nullptr ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  return navigator != nullptr ? navigator->GetCurrentTrack() : nullptr;
}

void AppCoreTrackFollowHost::SelectPreviousTrack() {
  if (CTrackNavigatorDlg* navigator = g_pAppCore != nullptr ? g_pAppCore->GetDlgTrackNavigator() : nullptr) {
    navigator->SelectPreviousTrack();
  }
}

void AppCoreTrackFollowHost::SelectNextTrack() {
  if (CTrackNavigatorDlg* navigator = g_pAppCore != nullptr ? g_pAppCore->GetDlgTrackNavigator() : nullptr) {
    navigator->SelectNextTrack();
  }
}

std::vector<CImgData*> AppCoreTrackFollowHost::GetImages() {
  if (g_pAppCore == nullptr) return {};
  return g_pAppCore->GetImages();
}

int AppCoreTrackFollowHost::GetComputePassOption() { return g_pAppCore != nullptr ? g_pAppCore->GetComputePassOption() : 0; }

MID_EXPOSURE_RULE AppCoreTrackFollowHost::GetMidExposureRule() {
  return g_pAppCore != nullptr ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

CImgViewerDlg* AppCoreTrackFollowHost::GetViewer(bool open) {
  if (g_pAppCore == nullptr) return nullptr;
  // Opens a viewer only if asked and none exists; an existing one is returned as it is. The second
  // lookup can still give null if opening failed.
  if (open && g_pAppCore->GetImgViewerDlg() == nullptr) g_pAppCore->ShowDlgImgViewer();
  return g_pAppCore->GetImgViewerDlg();
}

CBlinkStacksDlg* AppCoreTrackFollowHost::GetBlinkStacks(bool open) {
  if (g_pAppCore == nullptr) return nullptr;
  // Same pattern as GetViewer: with open false this is a pure lookup that never brings up a
  // window.
  if (open && g_pAppCore->GetDlgBlinkStacks() == nullptr) g_pAppCore->ShowWndBlinkStacks();
  return g_pAppCore->GetDlgBlinkStacks();
}

void AppCoreTrackFollowHost::StopImageAnimation() {
  if (CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    images->StopAnimation();
  }
}

// Run on each track shown in the viewer, so it must cope with both windows being open, closed or
// mixed; each is handled independently of the other.
void ShowTrackFollowWindows() {
  if (g_pAppCore == nullptr) return;
  if (auto* astrometry = g_pAppCore->WindowLogic<CTrackAstrometryDlg>("WndTrackAstrometry")) {
    // An open window is refreshed in place. Only a missing one takes the other branch, where its
    // set-up reads the current track itself.
    astrometry->RefreshPositions();
  } else {
    g_pAppCore->ShowBuiltWindowWhenMissing("WndTrackAstrometry");
  }
  if (auto* combine = g_pAppCore->WindowLogic<CTrackCombineDlg>("WndTrackCombine")) {
    combine->UpdateCombineImg(true);
  } else {
    g_pAppCore->ShowBuiltWindowWhenMissing("WndTrackCombine");
  }
}
