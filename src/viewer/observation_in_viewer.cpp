// Showing a measured observation in the image viewer.
#include "viewer/observation_in_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "astrometry/catalog_codes.h"
#include "core/date_texts.h"
#include "core/sky_motion.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/viewer_host.h"

namespace {

// Turns measured observations into overlay texts and steers the image viewer to the frames they
// were measured on. ShowObservationInViewer checks its input, resets the viewer's display state,
// fills the overlay, places the crosshair and then hands over to ShowObservationFrames, which
// picks a single frame, a stack along the ephemeris or a stack along the observation's own rates.
// ListObservationsInOverlay fills the overlay only and leaves the viewer's frames alone. Both
// paths build their entries with ObservationOverlayEntry, so an observation reads the same in
// either.
constexpr const char* kObsViewNoValue = "-----";
constexpr int kObsViewBandTextStyle = 0;
// Two observations closer in time than this give no motion.
constexpr double kObsViewMinSeconds = 1e-7;

template <size_t N>
void SetObsViewText(char (&out)[N], const char* text) {
  // Text longer than N - 1 characters is cut and the result still ends in a NUL; text must not be
  // null.
  std::snprintf(out, N, "%s", text);
}

// A text field of an observation record, which need not end in a NUL.
template <size_t N, size_t M>
void SetObsViewField(char (&out)[N], const char (&field)[M]) {
  // strnlen stops at M and the precision holds snprintf to that length, so a completely filled
  // field is not read past its end.
  std::snprintf(out, N, "%.*s", static_cast<int>(strnlen(field, M)), field);
}

double ObsViewMidTime(const OBSERVATION_ENTRY& e) { return (e.timeFirst + e.timeLast) / 2.0; }

// Drops the fraction toward zero: 511.8 becomes 511.
int ObsViewTruncated(double v) { return static_cast<int>(v); }

// The track panel's motion texts; "-----" each without a motion.
void SetObsViewMotion(OBS_OVERLAY_OBJECT_INFO& info, bool valid, double speed, double pa) {
  if (!valid) {
    SetObsViewText(info.motion, kObsViewNoValue);
    SetObsViewText(info.positionAngle, kObsViewNoValue);
    return;
  }
  std::snprintf(info.motion, sizeof info.motion, "%.3g\"/min", speed);
  std::snprintf(info.positionAngle, sizeof info.positionAngle, "%.4g deg", pa);
}

}  // namespace

OBS_OVERLAY_ENTRY ObservationOverlayEntry(const OBSERVATION_ENTRY& o, const MID_EXPOSURE_RULE& rule) {
  // Zero-filled, so a field that is not written below, such as the magnitude, reads as an empty
  // text.
  OBS_OVERLAY_ENTRY e{};
  char date[kDateTextSize] = "";
  FormatMPCDate(rule, date, o.timeFirst, o.timeLast, o.exposureFirst, o.exposureLast);
  SetObsViewText(e.date, date);
  SetObsViewField(e.ra, o.raText);
  SetObsViewField(e.dec, o.decText);
  // No magnitude was measured (0, as the reports have it): the label stays empty rather than
  // showing a made-up 0.0.
  if (o.mag != 0.0) {
    std::snprintf(e.magnitude, sizeof e.magnitude, "%4.1f %s", o.mag,
                  GetBandCodeText(o.bandCode, kObsViewBandTextStyle).c_str());
  }
  // Both frame numbers are inclusive. Frames 3 to 7 at 10 s each give count 5, mean 10 and total
  // 50, shown as "50.000s (5x10s)".
  const int count = o.frameLast - o.frameFirst + 1;
  const double mean = (o.exposureFirst + o.exposureLast) / 2;
  SetObsViewText(e.exposure, FormatTotalExposure(count, count * mean, mean).c_str());
  e.x = o.x;
  e.y = o.y;
  return e;
}

bool ObservationMotion(ViewerHost& host, const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference,
                       double* speed, double* pa) {
  *speed = 0;
  *pa = 0;
  // This source wins over a given reference, and its result is final: a failure here does not fall
  // through to the other two.
  if ((entry.flags & OBS_FLAG_POSITION_FROM_EPHEMERIS) != 0) {
    return host.GetEntryEphemeris((entry.frameFirst + entry.frameLast) / 2, speed, pa);
  }
  if (reference != nullptr) {
    // Puts the pair in time order, so the position angle points from the earlier to the later
    // position whichever of them is the reference.
    const bool entryFirst = ObsViewMidTime(entry) <= ObsViewMidTime(*reference);
    const OBSERVATION_ENTRY& a = entryFirst ? entry : *reference;
    const OBSERVATION_ENTRY& b = entryFirst ? *reference : entry;
    const double dt = ObsViewMidTime(b) - ObsViewMidTime(a);
    // Keeps a near-zero interval out of the speed calculation; the outputs stay 0 and the pixel
    // rates are not tried instead.
    if (dt < kObsViewMinSeconds) return false;
    SpeedAndPA(speed, pa, a.ra, a.dec, b.ra, b.dec, dt);
    return true;
  }
  const double rates[4] = {entry.motionX0, entry.motionY0, entry.motionX1, entry.motionY1};
  // The no-motion marker rejects the rates only when all four hold it, while a single exact 0 is
  // enough to do so.
  bool allNone = true;
  for (const double r : rates) {
    if (r == 0) return false;
    if (r != kViewerNoMotion) allNone = false;
  }
  const CImgData* first = host.GetImage(0);
  if (allNone || first == nullptr) return false;
  // The mean of the start and end rates stands for the whole observation; image 0 supplies parity,
  // scale and rotation to turn pixels into sky motion.
  MotionFromPixelRates(first->IsMirrored(), speed, pa, (entry.motionX0 + entry.motionX1) / 2,
                       (entry.motionY0 + entry.motionY1) / 2, first->GetPixelScale(), first->GetRotation());
  return true;
}

void ShowObservationByEphemeris(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& o, int navigationSource) {
  // The second argument is a count, not the last frame: frames 3 to 7 pass 3 and 5.
  viewer.GetHost().SelectImageRange(o.frameFirst, o.frameLast - o.frameFirst + 1);
  viewer.GotoEphemeris(true);
  viewer.SetFrameIndexes(o.frameFirst, o.frameLast);
  viewer.CenterOnXY(static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)));
  viewer.SetStackSource(navigationSource);
  viewer.Refresh();
}

void ShowObservationStack(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& o, int navigationSource) {
  std::vector<int32_t> mask(static_cast<size_t>(std::max(0, viewer.GetHost().GetImageCount())), 0);
  // One mask element per loaded image, with the range clamped at both ends: with 6 images, frames
  // 4 to 8 mark only 4 and 5.
  for (int i = std::max(0, o.frameFirst); i <= o.frameLast && i < static_cast<int>(mask.size()); ++i) mask[i] = 1;
  viewer.StackImages(mask, o.frameFirst, o.frameLast, nullptr, false, o.motionX0, o.motionY0, o.motionX1,
                     o.motionY1);
  viewer.SetFrameIndexes(o.frameFirst, o.frameLast);
  viewer.CenterOnXY(ObsViewTruncated(o.x), ObsViewTruncated(o.y));
  viewer.SetStackSource(navigationSource);
  viewer.Refresh();
}

bool ShowObservationInViewer(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference) {
  ViewerHost& host = viewer.GetHost();
  const CImgData* first = host.GetImage(0);
  // Every check that can fail comes before the first change, so a false return leaves viewer and
  // overlay as they were.
  if (first == nullptr || first->IsTrackFileOnly()) return false;
  if (entry.frameFirst < 0 || entry.frameLast < entry.frameFirst || entry.frameLast >= host.GetImageCount()) {
    return false;
  }
  ObsOverlay* overlay = viewer.GetObsOverlay();
  if (overlay == nullptr) return false;

  viewer.SetShowCrosshair(true);
  host.StopBlink();
  viewer.SetShowStack(false);
  viewer.SetUseExternalImage(false);

  OBS_OVERLAY_OBJECT_INFO& info = overlay->GetObjectInfo();
  SetObsViewField(info.permID, entry.permID);
  SetObsViewField(info.provID, entry.provID);
  SetObsViewField(info.trkSub, entry.trkSub);
  double speed = 0, pa = 0;
  const bool moving = ObservationMotion(host, entry, reference, &speed, &pa);
  SetObsViewMotion(info, moving, speed, pa);
  overlay->SetShowObjectInfo(true);
  // Older entries must go first, as AddObservation appends and the panel is to hold this
  // observation alone.
  overlay->ClearObservations();
  overlay->AddObservation(std::make_unique<OBS_OVERLAY_ENTRY>(ObservationOverlayEntry(entry, host.GetMidExposureRule())));

  // The crosshair takes the unrounded position, whereas centring works in whole pixels.
  viewer.SetCrosshairPosition(true, entry.x, entry.y);
  ShowObservationFrames(viewer, entry, kViewerSourceObsList);
  return true;
}

void ShowObservationFrames(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& o, int navigationSource) {
  // Tested before the ephemeris flag, since one frame needs no stack whatever its position came
  // from; navigationSource is not used here.
  if (o.frameFirst == o.frameLast) {
    viewer.SetShowStack(false);
    viewer.SetFrameIndexes(o.frameFirst, o.frameFirst);
    viewer.CenterOnXY(ObsViewTruncated(o.x), ObsViewTruncated(o.y));
    viewer.Refresh();
  } else if ((o.flags & OBS_FLAG_POSITION_FROM_EPHEMERIS) != 0) {
    ShowObservationByEphemeris(viewer, o, navigationSource);
  } else {
    ShowObservationStack(viewer, o, navigationSource);
  }
}

void ListObservationsInOverlay(ObsOverlay& overlay, const std::vector<const OBSERVATION_ENTRY*>& observations,
                               const char* permID, const char* provID, const char* trkSub,
                               const MID_EXPOSURE_RULE& rule) {
  overlay.ClearObservations();
  overlay.SetShowObjectInfo(true);
  OBS_OVERLAY_OBJECT_INFO& info = overlay.GetObjectInfo();
  SetObsViewText(info.permID, permID);
  SetObsViewText(info.provID, provID);
  SetObsViewText(info.trkSub, trkSub);
  double speed = 0, pa = 0;
  bool moving = false;
  if (observations.size() >= 2) {
    const OBSERVATION_ENTRY& a = *observations.front();
    const OBSERVATION_ENTRY& b = *observations.back();
    const double dt = ObsViewMidTime(b) - ObsViewMidTime(a);
    // The list is not sorted here, so a last observation that is not later than the first gives no
    // motion. Offsets of 0.6 pixels in x and y make about 0.85, below the limit, and also show
    // "-----".
    moving = dt > 0 && std::hypot(b.x - a.x, b.y - a.y) >= 1.0;
    if (moving) SpeedAndPA(&speed, &pa, a.ra, a.dec, b.ra, b.dec, dt);
  }
  SetObsViewMotion(info, moving, speed, pa);
  // One entry per observation, in list order, lets ShownObservation pair entries with blinking
  // stacks when their counts agree. The pointers must not be null.
  for (const OBSERVATION_ENTRY* o : observations) {
    overlay.AddObservation(std::make_unique<OBS_OVERLAY_ENTRY>(ObservationOverlayEntry(*o, rule)));
  }
}
