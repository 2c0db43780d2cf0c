// The image viewer's host: measurements made in the viewer, handed to the observations window, and
// the observations shown again in stacks of another method.
#include "controller/app_core.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "controller/app_core/observation_context.h"
#include "controller/viewer/viewer_host.h"
#include "photometry/create_observation.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_dlg.h"
#include "review/observation_job.h"
#include "review/track_astrometry_dlg.h"
#include "review/track_current_motion.h"
#include "review/verify_track_dlg.h"
#include "viewer/observation_in_viewer.h"

bool AppCoreViewerHost::GetObservationContext(OBSERVATION_CONTEXT* context) { return FillObservationContext(context); }

// The list comes back by value, fetched on the main thread, so the caller can go on using it after
// the comparison-star window closes; it is a default-constructed list while that window is not
// open.
CompStarList AppCoreViewerHost::GetActiveCompStars() { return CopyActiveCompStars(); }

// A null resultSlot also decides the window's place: without a slot the observations window comes
// to the front, with one it is left as it is, so a window made here stays hidden. False means
// there was no controller or no window, or is the answer of AddObservation itself.
bool AppCoreViewerHost::AddMeasuredObservation(const MEASURED_OBSERVATION& measured, OBSERVATION_ENTRY* resultSlot) {
  if (g_pAppCore == nullptr) return false;
  // The window is made hidden first, so that a new one does not show before it holds the row.
  if (g_pAppCore->FindWindow("WndObservations") == nullptr) g_pAppCore->ShowObservations(false);
  // Looked up only after the step above, because ShowObservations creates the window anew and may
  // still leave none, for instance when no window host is installed.
  WindowControllerLink* wnd = g_pAppCore->FindWindow("WndObservations");
  auto* observations = g_pAppCore->WindowLogic<CObservationsDlg>("WndObservations");
  if (wnd == nullptr || observations == nullptr) return false;
  if (resultSlot == nullptr) wnd->OrderFront();
  return observations->AddObservation(measured, resultSlot);
}

OBSERVATION_ENTRY* AppCoreViewerHost::GetSelectedAdesObservation() {
  CObsListADESDlg* list = g_pAppCore ? g_pAppCore->GetDlgObsListADES() : nullptr;
  return list != nullptr ? list->GetFirstSelectedEntry() : nullptr;
}

// The order matters: old marks go first, so that entry is the only marked row when
// SelectFirstMarked looks for one, and the table is refreshed before the selection is made in it.
// Entry has to belong to the open list; null is ignored.
void AppCoreViewerHost::SelectedAdesObservationReplaced(OBSERVATION_ENTRY* entry) {
  CObsListADESDlg* list = g_pAppCore ? g_pAppCore->GetDlgObsListADES() : nullptr;
  if (list == nullptr || entry == nullptr) return;
  list->ClearMarks();
  entry->selected = 1;
  list->RefreshTable();
  list->SelectFirstMarked();
}

// Asks the window that source names to show its current selection again. With that window closed,
// or with another source value, nothing happens.
void AppCoreViewerHost::RebuildStackSource(int source) {
  if (g_pAppCore == nullptr) return;
  if (source == kViewerSourceObservations) {
    if (auto* observations = g_pAppCore->WindowLogic<CObservationsDlg>("WndObservations")) observations->ShowObservation();
  } else if (source == kViewerSourceObsList) {
    if (CObsListADESDlg* list = g_pAppCore->GetDlgObsListADES()) list->OnSelectionChanged();
  } else if (source == CTrackAstrometryDlg::kStackSource) {
    if (auto* astrometry = g_pAppCore->WindowLogic<CTrackAstrometryDlg>("WndTrackAstrometry")) {
      astrometry->ReshowSelection();
    }
  }
}

// True means that the job was handed to CreateObservations, not that magnitudes exist. A non-null
// track is changed in place: its speed and pa are overwritten with the motion computed against
// image 0 before the job reads them.
bool AppCoreViewerHost::StartPhotometryAlongMotion(IMG_TRACK* track) {
  if (g_pAppCore == nullptr) return false;
  if (track != nullptr) ComputeTrackMotion(g_pAppCore->GetImage(0), *track, &track->speed, &track->pa);
  // The photometry window receives the job's magnitudes once this program has it.
  g_pAppCore->ShowBuiltWindowWhenMissing("WndPhotometry");
  // An open window is kept as it is, along with its contents. The call may also open nothing,
  // hence the null check on the logic below.
  g_pAppCore->ShowBuiltWindowWhenMissing("WndVerifyTrack");
  CVerifyTrackDlg* verify = g_pAppCore->GetDlgVerifyTrack();
  if (verify == nullptr) return false;
  if (WindowControllerLink* wnd = g_pAppCore->FindWindow("WndVerifyTrack")) wnd->OrderFront();
  verify->SetCurrentTrack(track);
  VerifyTrack::CreateObservations(verify->GetHost(), verify, nullptr, nullptr, track, g_pAppCore->GetImageCount(), "",
                                  "", "400", false, verify, kObservationModePhotometry, true);
  return true;
}

CObjectProfileDlg* AppCoreViewerHost::GetDlgObjectProfile() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CObjectProfileDlg>("WndObjectProfile") : nullptr;
}

// ShowObjectProfile returns nothing and raises its own alert on failure, so success is read from
// whether the window has a logic object afterwards.
bool AppCoreViewerHost::ShowObjectProfileWindow() {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowObjectProfile();
  return g_pAppCore->WindowLogicWnd("WndObjectProfile") != nullptr;
}
