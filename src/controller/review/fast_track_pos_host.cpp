// The controller's answers to the Z.A.Z.O. track positions.
#include "controller/review/fast_track_pos_host.h"

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "review/fast_tracker_results_dlg.h"

CFastTrackerResultsDlg* AppCoreFastTrackPosHost::GetResults() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") : nullptr;
}

// The vector is a copy, but its elements are pointers to the controller's images, so fetch it
// again after images are loaded or removed.
std::vector<CImgData*> AppCoreFastTrackPosHost::GetImages() {
  return g_pAppCore != nullptr ? g_pAppCore->GetImages() : std::vector<CImgData*>{};
}

MID_EXPOSURE_RULE AppCoreFastTrackPosHost::GetMidExposureRule() {
  return g_pAppCore != nullptr ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

void AppCoreFastTrackPosHost::AddImageToSelection(int index) {
  if (CImageManagerDlg* images = g_pAppCore != nullptr ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    // Selects a range of one image. The false keeps the images already selected; the results host
    // passes true at this place to select one image alone.
    images->SelectRange(index, 1, false);
  }
}
