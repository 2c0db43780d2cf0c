// The observations window's host over the controller.
#include "controller/reports/observations_host.h"

#include <cstring>

#include "controller/app_core.h"
#include "controller/app_core/observation_viewer.h"
#include "core/message_box.h"
#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/track_navigator_dlg.h"
#include "tracking/img_track.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/observation_in_viewer.h"

bool AppCoreObservationsHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

// Takes the number and name from the known object attached to the navigator's current track. False
// covers a missing navigator, no current track and a track without a known object; the outputs are
// then left unchanged.
bool AppCoreObservationsHost::GetNavigatorKnownObject(std::string* number, std::string* name) {
  CTrackNavigatorDlg* navigator = g_pAppCore ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  const IMG_TRACK* track = navigator ? navigator->GetCurrentTrack() : nullptr;
  if (track == nullptr || track->knownObject == nullptr) return false;
  // The lengths are bounded by the array sizes, so a field filled to its last character without a
  // terminating zero is still read correctly.
  const OBJ_KNOWN& known = *track->knownObject;
  *number = std::string(known.number, strnlen(known.number, sizeof known.number));
  *name = std::string(known.name, strnlen(known.name, sizeof known.name));
  return true;
}

CObsListADESDlg* AppCoreObservationsHost::ShowObsListADES() {
  if (!g_pAppCore) return nullptr;
  g_pAppCore->ShowObsListADES();
  // The lookup yields a general window pointer, so the cast gives nullptr both when there is no
  // window and when its logic is of another class.
  return dynamic_cast<CObsListADESDlg*>(g_pAppCore->WindowLogicWnd("WndObsListADES"));
}

MID_EXPOSURE_RULE AppCoreObservationsHost::GetMidExposureRule() {
  return g_pAppCore ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

void AppCoreObservationsHost::ShowObservationInViewer(const OBSERVATION_ENTRY& observation) {
  // The frames must lie within the loaded images: with 5 images a frameLast of 4 passes and 5
  // returns. Without a controller the count is 0, so a frameLast of 0 already returns.
  if (observation.frameFirst < 0 || observation.frameLast >= (g_pAppCore ? g_pAppCore->GetImageCount() : 0)) return;
  if (CImgViewerDlg* viewer = ViewerForObservation()) {
    ShowObservationFrames(*viewer, observation, kViewerSourceObservations);
  }
}

// Puts the observations into the viewer's overlay under the given designations. False means that
// the viewer or its overlay is missing, and the user has then already been told by a message box,
// so the caller need not report it again.
bool AppCoreObservationsHost::ListInViewerOverlay(const std::vector<const OBSERVATION_ENTRY*>& observations,
                                                  const char* permID, const char* provID, const char* trkSub) {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer == nullptr) {
    MessageBox("Error", "GetDlgImgViewer() returned NULL", MessageBoxStyle::kCritical);
    return false;
  }
  ObsOverlay* overlay = viewer->GetObsOverlay();
  if (overlay == nullptr) {
    MessageBox("Error", "GetObsOverlay() returned NULL", MessageBoxStyle::kCritical);
    return false;
  }
  // The overlay gets the active mid-exposure rule. The refresh has to follow the listing, or the
  // viewer would go on showing the overlay as it was.
  ListObservationsInOverlay(*overlay, observations, permID, provID, trkSub, GetMidExposureRule());
  viewer->Refresh();
  return true;
}

const CImgData* AppCoreObservationsHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

const StarCatalog* AppCoreObservationsHost::GetStarCatalog() {
  return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
}

// Uses the first entry of radius1. A result of 0 can mean that there is no controller, so check it
// before using it as a radius.
double AppCoreObservationsHost::GetApertureRadius() {
  return g_pAppCore ? g_pAppCore->GetApertureSettings().radius1[0] : 0;
}
