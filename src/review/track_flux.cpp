// Aperture flux of a track on its motion stack.
#include "review/track_flux.h"

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/aperture_photometry.h"
#include "image/img_data.h"
#include "review/track_current_motion.h"
#include "tracking/motion_offset.h"

namespace {

// The compute layer that receives the flux stack.
constexpr int32_t kFluxStackLayer = 22;
// The median along the motion.
constexpr int kFluxStackKind = 1;
// The kind and this value together choose the stacking kernel through GetStackKernelId; changing
// either one changes what every measured flux is taken from.
constexpr int kFluxStackMedian = 3;

}  // namespace

// The radii are fixed per aperture. An unknown k gives 0, which MeasureTrackFluxOnStack takes as a
// reason to stop before touching the pixels.
double TrackFluxRadius(int k) {
  switch (k) {
    case 1: return 3.1;
    case 2: return 5.2;
    case 3: return 10.0;
    default: return 0;
  }
}

void TrackFluxApertureSettings(double radius, APERTURE_SETTINGS* settings) {
  // The defaults go in first because the loop replaces only some fields; called after it, this
  // could overwrite them.
  InitApertureSettings(settings);
  for (int i = 0; i < 2; ++i) {
    settings->radius1[i] = radius;
    settings->radius2[i] = radius;
    settings->rotation[i] = 0;
    settings->deadZone[i] = 15;
    settings->skyAnnulus[i] = 10;
    settings->shape[i] = APERTURE_CIRCLE;
  }
}

void TrackFluxStart(const IMG_TRACK& track, const IMG_FRAME_ENTRY* frames, int count, int* x, int* y) {
  const TRACK_MOTION m = CurrentTrackMotion(track);
  double dx = 0, dy = 0;
  // The offset is worked out with the same rates MeasureTrackFlux gives to CombineFrames, so the
  // start point and the stack follow one motion. With m.x = 120.9 and dx = 20.2 the start is x =
  // 100.
  ComputeMotionOffset(0, count - 1, 1, &dx, &dy, m.xRateStart, m.yRateStart, m.xRateEnd, m.yRateEnd, frames, count);
  *x = static_cast<int>(m.x - dx);
  *y = static_cast<int>(m.y - dy);
}

bool MeasureTrackFluxOnStack(const uint16_t* stack, int width, int height, int startX, int startY, int k,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, double* flux,
                             double* snr) {
  *flux = 0;
  *snr = 0;
  // Outputs are already 0 here, so each early return below leaves flux and SNR at 0.
  const double radius = TrackFluxRadius(k);
  if (stack == nullptr || radius <= 0) return false;
  int x = startX, y = startY;
  // The predicted start may miss the source by some pixels, so the climb moves x and y in place
  // before the box is laid around them.
  if (ClimbToPeak(stack, width, height, 1, &x, &y) < 0) return false;
  STAR_MEASUREMENT centre{};
  bool fitted = false;
  if (MeasureStarInBox(stack, width, height, x, y, 7, &centre, &fitted) <= 0) return false;
  APERTURE_SETTINGS settings;
  TrackFluxApertureSettings(radius, &settings);
  APERTURE_RESULT result{};
  // The aperture is centred on the fractional centroid, not on the whole-pixel peak.
  const bool measured = MeasureAperture(stack, settings, observatory, sky, width, height, centre.x, centre.y, &result, 0);
  *flux = result.flux;
  *snr = result.snr;
  return measured;
}

bool MeasureTrackFlux(CImgData& reference, const IMG_TRACK& track, int k, const OBSERVATORY_INFO& observatory,
                      const SETTINGS_SKY_BKGND& sky, double* flux, double* snr) {
  *flux = 0;
  *snr = 0;
  const int count = reference.GetFrameCount();
  const IMG_FRAME_ENTRY* frames = reference.GetFrameTable();
  // An empty frame table has to stop here, because TrackFluxStart uses count - 1 as the index of
  // the last image.
  if (count < 1 || frames == nullptr) return false;
  int32_t kernel = 0;
  GetStackKernelId(&kernel, kFluxStackKind, kFluxStackMedian);
  const TRACK_MOTION m = CurrentTrackMotion(track);
  const uint16_t* stack = reference.CombineFrames(kernel, nullptr, -1, -1, -1, m.xRateStart, m.yRateStart, m.xRateEnd,
                                                  m.yRateEnd, kFluxStackLayer);
  if (stack == nullptr) return false;
  int width = 0, height = 0;
  reference.GetSize(&width, &height);
  int x = 0, y = 0;
  TrackFluxStart(track, frames, count, &x, &y);
  return MeasureTrackFluxOnStack(stack, width, height, x, y, k, observatory, sky, flux, snr);
}
