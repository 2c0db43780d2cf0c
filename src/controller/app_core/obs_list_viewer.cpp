// The observation list's host: the image viewer and the track navigator for the listed entries.
#include "controller/app_core.h"
#include "controller/reports/obs_list_host.h"
#include "controller/app_core/observation_viewer.h"
#include "image/img_data.h"
#include "review/track_navigator_dlg.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/observation_in_viewer.h"

namespace {

// Farther than any track can lie: the nearest track is always taken.
constexpr double kObsListAnyDistance = 1e300;

}  // namespace

void AppCoreObsListHost::ShowEntryInViewer(const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference) {
  if (CImgViewerDlg* viewer = ViewerForObservation()) ShowObservationInViewer(*viewer, entry, reference);
}

CImgData* AppCoreObsListHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

bool AppCoreObsListHost::SelectNearestNavigatorTrack(double x, double y) {
  CTrackNavigatorDlg* navigator = g_pAppCore ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  if (navigator == nullptr) return false;
  navigator->FindNearestTrack(true, x, y, kObsListAnyDistance);
  return true;
}
