// The image viewer's measurements at the view centre: an observation of the object there, the
// pixels each measurement reads, the markers' midpoint as a start position and the zero point.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/message_box.h"
#include "image/image_sampling.h"
#include "image/psf_width.h"
#include "photometry/object_profile_dlg.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "reports/observation_entry.h"
#include "reports/observations_dlg.h"
#include "tracking/track_reduction.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/marker_dlg.h"

namespace {

constexpr const char* kExternalImageRefused = "Observations must be made from normal (non-animating) stacks";
// The largest distance allowed on each axis, itself included: a midpoint of 102.0 passes against a
// centre of 100, 102.1 does not.
constexpr double kMarkerMidpointReach = 2.0;

void MeasureError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

}  // namespace

// Chooses the buffers CreateObservationAtCenter reads: measured for the centroid, second for the
// target, third for the field stars and fourth for the comparison stars. On false an empty error
// means there is nothing to tell the user.
bool CImgViewerDlg::GetMeasurePixels(VIEWER_MEASURE_PIXELS* p, std::string* error) {
  *p = VIEWER_MEASURE_PIXELS{};
  error->clear();
  if (m_bUseExternalImage) {
    *error = kExternalImageRefused;
    return false;
  }
  CImgData* first = FirstImage();
  CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  if (first == nullptr || start == nullptr) return false;
  const uint16_t* zero = GetStackBuffer(kStackZeroMotion);
  const uint16_t* tracked = GetStackBuffer(kStackTracked);
  const uint16_t* motion = GetStackBuffer(kStackMotionLayer);
  const int layer = m_settings.stackLayer;
  // A stack counts as shown only when every buffer its layer needs exists: the zero-motion stack
  // in all cases, the tracked stack for the other two layers, and the motion layer for itself. If
  // one is missing, the start frame is measured instead.
  const bool stackShown = m_bShowStack && zero != nullptr && (layer == kStackZeroMotion || tracked != nullptr) &&
                          (layer != kStackMotionLayer || motion != nullptr);
  if (!stackShown) {
    const uint16_t* frame = start->GetPixels();
    if (frame == nullptr) return false;
    p->measured = p->second = p->third = p->fourth = frame;
    p->background = first->GetBackgroundMedian();
    return true;
  }
  // With the motion layer shown, the centroid reads the motion layer, the target the tracked
  // stack, and the stars the zero-motion stack. With the tracked stack shown, centroid and target
  // both read it; with the zero-motion stack all four read that.
  const uint16_t* measured = layer == kStackMotionLayer ? motion : (layer == kStackTracked ? tracked : zero);
  p->measured = measured;
  p->second = layer == kStackZeroMotion ? zero : tracked;
  p->third = p->fourth = zero;
  if (layer == kStackMotionLayer) {
    // The motion layer holds the signal above the median: its background is 0.
    p->background = 0;
  } else {
    SampleBackgroundMedian(zero, m_iWidth, m_iHeight, &p->background);
  }
  return true;
}

// Offers the point halfway between the two markers when both are set, cover the same image range
// and lie around the centre: markers at x = 90 and 114 give 102, within reach of a centre at 100.
// On false the outputs are 0.
bool CImgViewerDlg::GetMarkerMidpointNearCenter(double* x, double* y) const {
  *x = 0;
  *y = 0;
  const USER_MARKER& a = m_marker1;
  const USER_MARKER& b = m_marker2;
  if (!a.set || !b.set || a.firstImage != b.firstImage || a.lastImage != b.lastImage) return false;
  const double midX = (a.x + b.x) / 2;
  const double midY = (a.y + b.y) / 2;
  if (std::fabs(midX - m_iCenterX) > kMarkerMidpointReach || std::fabs(midY - m_iCenterY) > kMarkerMidpointReach) {
    return false;
  }
  *x = midX;
  *y = midY;
  return true;
}

// Measures the object at the view centre and hands the result to the host. With a null out the
// host gets no entry to fill; otherwise *out receives the filled entry. It is emptied first, so
// callers can recognise failure by an empty pointer.
void CImgViewerDlg::CreateObservationAtCenter(ObservationPtr* out, int trailPoint, const double* x,
                                              const double* y) {
  if (out != nullptr) out->reset();
  CImgData* first = FirstImage();
  if (first == nullptr) {
    MeasureError("Reference image is NULL");
    return;
  }
  CImgData* startImage = m_pHost->GetImage(m_iSelectedStart);
  if (startImage == nullptr) {
    MeasureError("m_iSelectedIdx_Start appears to be invalid\r\npImgSelected == NULL");
    return;
  }
  OBSERVATION_CONTEXT context;
  if (!m_pHost->GetObservationContext(&context)) return;
  // The crosshair is switched off before measuring and is not restored here when a later step
  // fails.
  m_bShowCrosshair = false;
  VIEWER_MEASURE_PIXELS pixels;
  std::string error;
  if (!GetMeasurePixels(&pixels, &error)) {
    if (!error.empty()) MeasureError(error.c_str());
    return;
  }
  bool plainFrame = false;
  GetDisplayedPixels(false, &plainFrame, nullptr);
  int cx = m_iCenterX, cy = m_iCenterY;
  DisplayToImageRounded(cx, cy);

  const int start = m_iSelectedStart;
  // A plain frame is an observation of one image, so its range shrinks to the start index even
  // when more images are selected.
  const int end = plainFrame ? m_iSelectedStart : m_iSelectedEnd;
  const CImgData* endImage = m_pHost->GetImage(end);
  if (endImage == nullptr) return;

  context.reference = first;
  context.indexImage = startImage;
  CREATE_OBS_INPUTS in;
  double knownX = 0, knownY = 0;
  // The marker midpoint wins over a position passed by the caller; with neither, only the rounded
  // centre is given as the start. The inputs point at these local variables, which must therefore
  // live until CreateObservation returns.
  if (GetMarkerMidpointNearCenter(&knownX, &knownY)) {
    in.knownX = &knownX;
    in.knownY = &knownY;
  } else if (x != nullptr && y != nullptr) {
    knownX = *x;
    knownY = *y;
    in.knownX = &knownX;
    in.knownY = &knownY;
  }
  in.background = pixels.background;
  in.centroidPixels = pixels.measured;
  in.targetPixels = pixels.second;
  in.fieldPixels = pixels.third;
  in.compPixels = pixels.fourth;
  in.imageIndex = start;
  in.startX = cx;
  in.startY = cy;
  // The list is kept in a local because the inputs hold only a pointer to it. An empty list is not
  // passed on.
  const CompStarList active = m_pHost->GetActiveCompStars();
  if (!active.empty()) in.activeCompStars = &active;
  CREATE_OBS_RESULT r;
  const int code = CreateObservation(context, in, &r);
  if (code != kCreateObsOk) {
    MeasureError(GetCreateObservationErrorText(code).c_str());
    return;
  }

  MEASURED_OBSERVATION m;
  m.firstImage = startImage;
  m.lastImage = endImage;
  m.firstIndex = start;
  m.lastIndex = end;
  // A frame has no motion; a stack was made along the motion it keeps.
  m.motionX0 = plainFrame ? kViewerNoMotion : m_stackMotion[0];
  m.motionY0 = plainFrame ? kViewerNoMotion : m_stackMotion[1];
  m.motionX1 = plainFrame ? kViewerNoMotion : m_stackMotion[2];
  m.motionY1 = plainFrame ? kViewerNoMotion : m_stackMotion[3];
  m.x = r.x;
  m.y = r.y;
  m.ra = r.astrometry.ra;
  m.dec = r.astrometry.dec;
  m.rmsRA = r.astrometry.raError;
  m.rmsDec = r.astrometry.decError;
  m.rmsFit = r.astrometry.combinedError;
  m.astrometryCount = r.astrometry.referenceStars;
  m.mag = r.photometry.mag;
  m.rmsMag = r.photometry.magError;
  m.flux = r.photometry.aperture.flux;
  m.snr = r.photometry.aperture.snr;
  // The caller's value is passed through unchanged; ApplyObservationEdit uses this to keep the
  // time kind of the entry it measures again.
  m.timeKind = trailPoint;
  if (out == nullptr) {
    m_pHost->AddMeasuredObservation(m, nullptr);
    return;
  }
  ObservationPtr entry(new OBSERVATION_ENTRY{});
  // Ownership passes to the caller only when the host accepts the observation; otherwise the entry
  // is freed here and *out stays empty.
  if (m_pHost->AddMeasuredObservation(m, entry.get())) *out = std::move(entry);
}

// Repositions the selected observation (kind 0) or the edited marker (kind 1). Mode 0 uses the
// position in x and y, mode 1 measures at the view centre. For kind 0 both pointers must be valid
// in either mode, because the measured position is written back through them.
void CImgViewerDlg::ApplyObservationEdit(int mode, int kind, double* x, double* y) {
  if (mode != 0 && mode != 1) return;
  if (kind == 0) {
    OBSERVATION_ENTRY* selected = m_pHost->GetSelectedAdesObservation();
    if (selected == nullptr) return;
    ObservationPtr measured;
    // In mode 0 the position goes in as a known one, yet markers around the centre still take
    // precedence over it.
    CreateObservationAtCenter(&measured, selected->timeKind, mode == 0 ? x : nullptr, mode == 0 ? y : nullptr);
    if (!measured) return;
    *x = measured->x;
    *y = measured->y;
    // The entry takes the new measurement but keeps the names the user gave it.
    char permID[kObsTextSize], provID[kObsTextSize], trkSub[kObsTextSize];
    // The whole fixed-size fields are saved, terminators included, because CopyObservation
    // overwrites the entry.
    std::memcpy(permID, selected->permID, kObsTextSize);
    std::memcpy(provID, selected->provID, kObsTextSize);
    std::memcpy(trkSub, selected->trkSub, kObsTextSize);
    // The entry's old star list is released before CopyObservation fills the entry anew;
    // afterwards the old pointer could be lost.
    delete selected->refStars;
    CopyObservation(selected, measured.get());
    std::memcpy(selected->permID, permID, kObsTextSize);
    std::memcpy(selected->provID, provID, kObsTextSize);
    std::memcpy(selected->trkSub, trkSub, kObsTextSize);
    // The host is told last, once the names are back in place.
    m_pHost->SelectedAdesObservationReplaced(selected);
    return;
  }
  if (kind != 1) return;
  CMarkerDlg* markerDlg = GetDlgMarker();
  USER_MARKER* marker = markerDlg ? markerDlg->GetEditedMarker() : nullptr;
  if (marker == nullptr) return;
  if (mode == 1) {
    ObservationPtr measured;
    CreateObservationAtCenter(&measured, 0, nullptr, nullptr);
    if (!measured) return;
    marker->x = measured->x;
    marker->y = measured->y;
  } else if (mode == 0 && x && y) {
    marker->x = *x;
    marker->y = *y;
  } else {
    return;
  }
  // Reached only when the marker has really moved; each failed path above returns first.
  RefreshMarkerWindow();
}

// Shows the zero point of the range's start image, while the FITS exports store that of the first
// image.
void CImgViewerDlg::ComputeMZERO() {
  CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  if (start == nullptr) return;
  double zeroPoint = 0;
  std::string error;
  if (!ComputeImageZeroPoint(start, &zeroPoint, &error)) {
    MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "MZERO=[%f]", zeroPoint);
  MessageBox("MagZeroPoint", text, MessageBoxStyle::kInfo);
}

// Checks plate solution, catalogue and field stars before a track is made, so a failed check adds
// nothing to the track list. The track then comes from the markers, or stays null when the
// attached ephemeris gives the motion.
void CImgViewerDlg::PhotometryAlongMotion(bool useMarkers) {
  CImgData* first = FirstImage();
  if (first == nullptr) return;
  if (!first->HasWCS()) {
    MeasureError("Image has not been plate solved.");
    return;
  }
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (catalog == nullptr) {
    MeasureError("(1) Please load star catalog, either manually or set Auto Load in \"Settings->Star Catalog\".");
    return;
  }
  // A catalogue object can exist without stars for this field, so this is tested separately from
  // the null case.
  if (catalog->GetFieldStars().empty()) {
    MeasureError("Please load star catalog, either manually or set Auto Load in \"Settings->Star Catalog\".");
    return;
  }
  IMG_TRACK* track = nullptr;
  if (useMarkers) {
    double rx1, ry1, rx2, ry2, midX, midY, x0, y0;
    if (!GetMarkerMotion(&rx1, &ry1, &rx2, &ry2, &midX, &midY, &x0, &y0)) return;
    TrackList* tracks = m_pHost->GetTrackList();
    if (tracks == nullptr) return;
    // The track joins the host's list before photometry starts. Its start position loses the
    // fraction: 120.8 becomes 120.
    track = AddTrack(*tracks, static_cast<int>(x0), static_cast<int>(y0), nullptr, rx1, ry1, rx2, ry2);
  } else {
    double x = 0, y = 0;
    // Only the success of the call matters here; the position itself is not used.
    if (!first->GetEphemerisXY(&x, &y)) {
      MeasureError(
          "Please attach ephemeris to the dataset.  Refer to the Ephemeris menu from the \"Image Manager\" window.");
      return;
    }
  }
  if (!m_pHost->StartPhotometryAlongMotion(track)) MeasureError("Unable to instantiate VerifyTrack dialog.");
}

// With open set the window is shown first; without it only an existing profile is updated, and a
// missing one ends the call quietly.
void CImgViewerDlg::ShowObjectProfile(bool open) {
  if (open && !m_pHost->ShowObjectProfileWindow()) return;
  CObjectProfileDlg* profile = m_pHost->GetDlgObjectProfile();
  if (profile == nullptr) return;
  OBSERVATION_CONTEXT context;
  if (!m_pHost->GetObservationContext(&context)) return;
  int width = 0, height = 0;
  const uint16_t* pixels = GetDisplayedPixelsSized(&width, &height);
  if (pixels == nullptr) return;
  int ix = m_iCenterX, iy = m_iCenterY;
  DisplayToImageRounded(ix, iy);
  // The centre may lie outside the image after panning or rotating, and the measurements below
  // need a pixel inside it.
  if (ix < 0 || iy < 0 || ix >= width || iy >= height) return;
  // Positions count from a pixel's edge, so the search starts at the pixel's middle: index 10
  // gives 10.5.
  double x = ix + 0.5, y = iy + 0.5;
  RefineStarPosition(pixels, width, height, ix, iy, &x, &y);
  APERTURE_RESULT result{};
  // Must come before the width fit, which takes the sky level from this result.
  MeasureAperture(pixels, context.aperture, context.observatory, context.sky, width, height, x, y, &result, 0);
  double sigma = 1.0, residual = 0;
  // Dropping the fraction gives the pixel that holds the refined position: 10.7 lies in pixel 10.
  FitPSFWidth(pixels, width, height, -1, &sigma, &residual, result.sky, static_cast<int>(x), static_cast<int>(y));
  profile->SetProfile(pixels, width, height, result, x, y, sigma);
  profile->Refresh();
}
