// The known-objects window's host over the controller.
#include "controller/orbits/known_objects_host.h"

#include <cmath>
#include <cstring>

#include "controller/app_core.h"
#include "controller/orbits/findorb_client_host.h"
#include "controller/app_core/shared_hosts.h"
#include "viewer/viewer_host.h"
#include "controller/field_position_job.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "orbits/element_columns.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/known_objects_dlg.h"
#include "orbits/obj_known_job.h"
#include "reports/download_designation.h"
#include "reports/existing_observations_dlg.h"
#include "review/known_object_copies.h"
#include "tracking/track_reduction.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Connects the known-objects window to the controller's images, viewer, track list and download
// windows. The host keeps no state: g_pAppCore and the windows are looked up on every call,
// because a window may be closed between two calls, and a missing one leads to a neutral result or
// to no action. Times come from MidTimeOfPair under the controller's mid-exposure rule, for one
// image, for the selection or for the whole set. Adding a track combines two of these times to
// move an object's place back to the first image.
CImgViewerDlg* KnownObjectsViewer() { return g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr; }

// Null when there is no controller or no image manager, so callers test the result before use.
CImageManagerDlg* KnownObjectsImageList() { return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr; }

// Mid-time of image index as the window counts it: its start with the set's first and last
// exposures.
bool KnownObjectsImageMidTime(int index, double* t) {
  // An empty set is turned away here, since the last image is fetched at count - 1, which would be
  // -1.
  if (g_pAppCore == nullptr || g_pAppCore->GetImageCount() == 0) return false;
  const CImgData* image = g_pAppCore->GetImage(index);
  const CImgData* first = g_pAppCore->GetImage(0);
  const CImgData* last = g_pAppCore->GetImage(g_pAppCore->GetImageCount() - 1);
  if (image == nullptr || first == nullptr || last == nullptr) return false;
  // The image's own start is passed as both ends of the pair, so the result belongs to this image
  // and not to the span of the set. The output is written only after all three images were found.
  MidTimeOfPair(g_pAppCore->GetMidExposureRule(), t, image->GetObsTime(), image->GetObsTime(), first->GetExposure(),
                last->GetExposure());
  return true;
}

}  // namespace

const CImgData* AppCoreKnownObjectsHost::GetFirstImage() {
  return g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
}

const CImgData* AppCoreKnownObjectsHost::GetLastImage() {
  // With a single image, count - 1 is 0 and this is the same image that GetFirstImage returns.
  return g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(g_pAppCore->GetImageCount() - 1)
                                                                  : nullptr;
}

MID_EXPOSURE_RULE AppCoreKnownObjectsHost::GetTimeRule() {
  return g_pAppCore ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

bool AppCoreKnownObjectsHost::BeginFieldPositions(CWnd* receiver) {
  return BeginFieldPositionJob(receiver, kKnownObjectsRequestWindow);
}

bool AppCoreKnownObjectsHost::IsImgKnownObjListingActive() {
  return g_pAppCore != nullptr && g_pAppCore->GetImgKnownObjJob().active;
}

std::string AppCoreKnownObjectsHost::GetImgKnownObjOutputPath() {
  // The path is copied into a string of its own, so the caller holds no pointer into the job
  // record.
  return g_pAppCore ? std::string(g_pAppCore->GetImgKnownObjJob().outputPath) : std::string();
}

void AppCoreKnownObjectsHost::EndImgKnownObjListing(bool written) {
  if (g_pAppCore) g_pAppCore->EndImgKnownObjListing(written);
}

bool AppCoreKnownObjectsHost::HasViewer() { return KnownObjectsViewer() != nullptr; }

void AppCoreKnownObjectsHost::RedrawViewer() {
  if (CImgViewerDlg* viewer = KnownObjectsViewer()) viewer->Refresh();
}

// Returns the index of the frame shown. The result is also 0 when there is no viewer, so a caller
// that must tell the two apart asks HasViewer first.
int AppCoreKnownObjectsHost::ShowPlainFrame() {
  CImgViewerDlg* viewer = KnownObjectsViewer();
  if (viewer == nullptr) return 0;
  if (CImageManagerDlg* images = KnownObjectsImageList()) images->StopAnimation();
  // Stack and external image are switched off before ShowFrame, so that the frame index applies to
  // a plain image of the set.
  viewer->SetShowStack(false);
  viewer->SetUseExternalImage(false);
  int start = 0;
  int end = 0;
  viewer->GetFrameIndexes(&start, &end);
  // An index outside the set falls back to the first frame: with 5 images a start of 7 becomes 0,
  // while 4 is kept.
  if (start < 0 || start >= (g_pAppCore ? g_pAppCore->GetImageCount() : 0)) start = 0;
  viewer->ShowFrame(start, start);
  return start;
}

void AppCoreKnownObjectsHost::CenterViewerOn(int x, int y) {
  if (CImgViewerDlg* viewer = KnownObjectsViewer()) viewer->CenterOn(false, nullptr, nullptr, x, y);
}

// Needs both the viewer and the image manager and changes nothing if either is missing. True means
// that the stack was requested; the outcome of CreateStack is not passed on.
bool AppCoreKnownObjectsHost::StackAlongMotion(bool allImages, double rateX, double rateY) {
  CImgViewerDlg* viewer = KnownObjectsViewer();
  CImageManagerDlg* images = KnownObjectsImageList();
  if (viewer == nullptr || images == nullptr) return false;
  images->StopAnimation();
  // The one motion given by the caller fills both rate pairs of the call.
  viewer->CreateStack(nullptr, allImages, false, rateX, rateY, rateX, rateY);
  return true;
}

bool AppCoreKnownObjectsHost::GetImageMidTime(int index, double* t) { return KnownObjectsImageMidTime(index, t); }

// Unlike GetImageMidTime, this pairs the start and exposure of the selection's first image with
// those of its last. When one image is selected both ends are that image. On false the output is
// untouched.
bool AppCoreKnownObjectsHost::GetSelectionMidTime(double* t) {
  CImageManagerDlg* images = KnownObjectsImageList();
  if (images == nullptr || g_pAppCore == nullptr) return false;
  int first = 0;
  int last = 0;
  images->GetSelection(&first, &last, true);
  const CImgData* a = g_pAppCore->GetImage(first);
  const CImgData* b = g_pAppCore->GetImage(last);
  if (a == nullptr || b == nullptr) return false;
  MidTimeOfPair(g_pAppCore->GetMidExposureRule(), t, a->GetObsTime(), b->GetObsTime(), a->GetExposure(),
                b->GetExposure());
  return true;
}

// Adds a track for a known object, with its place moved from the set's mid-time to that of the
// first image. Returns false, with no track added, when the controller or the images are missing.
bool AppCoreKnownObjectsHost::AddTrackForObject(const OBJ_KNOWN& object, double x, double y, double rateX,
                                                double rateY) {
  if (g_pAppCore == nullptr) return false;
  // The place is that of the set's mid-time; a track starts at the first image.
  double setMid = 0;
  double firstMid = 0;
  const CImgData* first = GetFirstImage();
  const CImgData* last = GetLastImage();
  if (first == nullptr || last == nullptr || !KnownObjectsImageMidTime(0, &firstMid)) return false;
  MidTimeOfPair(g_pAppCore->GetMidExposureRule(), &setMid, first->GetObsTime(), last->GetObsTime(),
                first->GetExposure(), last->GetExposure());
  // Negative when the first image's mid-time lies before that of the set, which moves the place
  // backwards along the motion.
  const double dt = firstMid - setMid;
  // The rates are time per pixel, so the shift is a division: with dt = -0.02 and rateX = 0.004 it
  // is -5, and x = 100 becomes 95. A rate of zero or one that is not finite leaves the coordinate
  // as it is; dividing by zero would give a value that cannot be converted to int.
  const double tx = rateX != 0 && std::isfinite(rateX) ? x + dt / rateX : x;
  const double ty = rateY != 0 && std::isfinite(rateY) ? y + dt / rateY : y;
  // The casts drop the fraction, so 95.9 becomes pixel 95. The track receives what
  // KnownObjectCopies::Keep returns, not the caller's own reference.
  AddTrack(g_pAppCore->GetTrackerResult().tracks, static_cast<int>(tx), static_cast<int>(ty),
           KnownObjectCopies::Keep(object), rateX, rateY, rateX, rateY);
  // The track is in the list by now; without a viewer only the display of the track windows is
  // left out.
  if (KnownObjectsViewer() != nullptr) MakeViewerHost()->ShowTrackWindows();
  return true;
}

void AppCoreKnownObjectsHost::ShowFilterWindow() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndFilterKnownObjects", true);
}

MPCORB* AppCoreKnownObjectsHost::GetElementStore() { return g_pAppCore ? g_pAppCore->GetMPCORB() : nullptr; }

void AppCoreKnownObjectsHost::RefilterKnownObjects() {
  // Nothing is opened for this: if the window's logic is not found, the call has no effect.
  if (auto* known = g_pAppCore ? g_pAppCore->WindowLogic<CKnownObjectsDlg>("WndKnownObjects") : nullptr) {
    known->ApplyFilterAndRefresh();
  }
}

void AppCoreKnownObjectsHost::AddStatusLine(const std::string& text) { AddStatus0(text, true); }

// The object's number without blanks and parentheses when it holds a designation character, else
// its name cut before " (".
void AppCoreKnownObjectsHost::BeginObservationDownload(const OBJ_KNOWN& object, bool neocp, CWnd* receiver) {
  CExistingObservations* existing = g_pAppCore != nullptr ? g_pAppCore->GetExistingObservations() : nullptr;
  if (existing == nullptr) return;
  // strnlen stops at the size of the field, so a number or name that fills its array without a
  // terminating zero is not read past its end.
  const std::string number = StripBlanksAndParens(std::string(object.number, strnlen(object.number, sizeof object.number)));
  std::string designation = std::string(object.name, strnlen(object.name, sizeof object.name));
  if (HasDesignationChar(number)) {
    designation = number;
  } else {
    CutAtParenthesis(&designation);
  }
  existing->BeginDownload(designation, receiver, 0, neocp, false);
}

void AppCoreKnownObjectsHost::ShowDownloadedObservations(int64_t tag) {
  if (g_pAppCore == nullptr) return;
  // The window is shown before its dialog is asked for, since the dialog may not exist until then.
  // The pointer is still tested afterwards.
  g_pAppCore->ShowExistingObservations(true);
  if (CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations()) {
    // The tag is narrowed to int here, so it must fit that range to arrive unchanged.
    dlg->ShowDownloadedObservations(static_cast<int>(tag));
  }
}

bool AppCoreKnownObjectsHost::QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) {
  // Ownership passes to the client with the call. The caller no longer holds the job, even when
  // the result is false.
  return AppFindOrbClient().QueueEphemerisJob(std::move(job));
}
