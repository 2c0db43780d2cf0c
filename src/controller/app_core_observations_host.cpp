// The observations window's host over the controller.
#include "controller/app_core_observations_host.h"

#include <cstring>

#include "controller/app_core.h"
#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/track_navigator_dlg.h"
#include "tracking/img_track.h"

bool AppCoreObservationsHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

bool AppCoreObservationsHost::GetNavigatorKnownObject(std::string* number, std::string* name) {
  CTrackNavigatorDlg* navigator = g_pAppCore ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  const IMG_TRACK* track = navigator ? navigator->GetCurrentTrack() : nullptr;
  // The navigator, its current track or the track's known object may be absent; number and name
  // then keep their old contents.
  if (track == nullptr || track->knownObject == nullptr) return false;
  // The text fields are fixed-size arrays that may be full without a terminator, so the copies
  // stop at the array size at the latest.
  const OBJ_KNOWN& known = *track->knownObject;
  *number = std::string(known.number, strnlen(known.number, sizeof known.number));
  *name = std::string(known.name, strnlen(known.name, sizeof known.name));
  return true;
}

CObsListADESDlg* AppCoreObservationsHost::ShowObsListADES() {
  if (!g_pAppCore) return nullptr;
  g_pAppCore->ShowObsListADES();
  // The window has to be shown before this lookup. The cast gives null when the logic is missing
  // or of another type.
  return dynamic_cast<CObsListADESDlg*>(g_pAppCore->WindowLogicWnd("WndObsListADES"));
}

MID_EXPOSURE_RULE AppCoreObservationsHost::GetMidExposureRule() {
  // Without a controller the caller gets a value-initialized rule.
  return g_pAppCore ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}
