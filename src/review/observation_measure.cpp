// Position, sky position and aperture photometry of one observation of a track.
#include "review/observation_measure.h"

#include <cmath>
#include <vector>

#include "astrometry/star_catalog.h"
#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "review/track_refinement.h"

namespace {

constexpr int kClimbNeighbourhood = 1;
constexpr int kCentroidBox = 7;

}  // namespace

// Each stage starts from the previous one's result: the rounded pixel seeds the climb, the peak
// seeds the 5 x 5 fit, and the fitted pixel seeds the box. The input counts pixel indices, but the
// output is in the pixel-centre convention, hence the half pixel added in the fallback.
void MeasurePositionNear(const uint16_t* pixels, int width, int height, double px, double py, double* x,
                         double* y) {
  // Adding 0.5 before the truncating cast rounds non-negative positions to the nearest pixel: 10.4
  // gives 10 and 10.6 gives 11.
  int cx = static_cast<int>(px + 0.5), cy = static_cast<int>(py + 0.5);
  ClimbToPeak(pixels, width, height, kClimbNeighbourhood, &cx, &cy);
  double fx = cx, fy = cy;
  FitPeak5x5(pixels, width, height, cx, cy, &fx, &fy);
  STAR_MEASUREMENT star{};
  bool fitted = false;
  // Only the returned count decides here; the fitted flag is not consulted.
  if (MeasureStarInBox(pixels, width, height, static_cast<int>(fx), static_cast<int>(fy), kCentroidBox, &star,
                       &fitted) > 0) {
    *x = star.x;
    *y = star.y;
    return;
  }
  *x = static_cast<int>(fx) + 0.5;
  *y = static_cast<int>(fy) + 0.5;
}

void MeasureTrailNear(const uint16_t* pixels, int width, int height, double px, double py, double trailX,
                      double trailY, double* x, double* y) {
  const double trailPixels = std::hypot(trailX, trailY);
  // The stamp holds the trail, a margin and the background ring beyond it.
  const int radius = static_cast<int>(std::ceil(trailPixels / 2)) + 16;
  const int cx = static_cast<int>(std::lround(px)), cy = static_cast<int>(std::lround(py));
  // The whole stamp must lie inside the image, because the copy below does no clipping. A motion
  // of (30, 40) is 50 pixels long, so the radius is 25 + 16 = 41 and cx must lie within 41 ..
  // width - 42.
  if (!VerifyTrack::IsLongTrail(trailPixels) || cx - radius < 0 || cy - radius < 0 || cx + radius >= width ||
      cy + radius >= height) {
    MeasurePositionNear(pixels, width, height, px, py, x, y);
    return;
  }
  const int size = 2 * radius + 1;
  std::vector<uint16_t> stamp(static_cast<size_t>(size) * size);
  for (int j = 0; j < size; ++j) {
    const uint16_t* row = pixels + static_cast<size_t>(cy - radius + j) * width + (cx - radius);
    std::copy(row, row + size, stamp.begin() + static_cast<ptrdiff_t>(j) * size);
  }
  // The centroid comes back in stamp coordinates, so the stamp's corner is added: with cx 100 and
  // radius 41, an sx of 41.5 becomes 59 + 41.5 = 100.5.
  double sx = 0, sy = 0;
  VerifyTrack::TrailCentroid(stamp.data(), size, trailX, trailY, &sx, &sy);
  *x = cx - radius + sx;
  *y = cy - radius + sy;
}

bool MeasuredPixelToSky(const CImgData& image, double x, double y, double* ra, double* dec) {
  return image.PixelCentreToSky(x, y, ra, dec);
}

namespace {

// The position and aperture alone, for a set without catalogue stars.
int MeasureUncalibrated(const TRACK_OBS_INPUTS& in, int width, int height, TRACK_OBS_MEASUREMENT* out) {
  // A position equal to width is already outside, since the last pixel spans [width - 1, width).
  if (in.x < 0 || in.y < 0 || in.x >= width || in.y >= height) return kCreateObsOutside;
  out->x = in.x;
  out->y = in.y;
  MeasuredPixelToSky(*in.reference, in.x, in.y, &out->ra, &out->dec);
  if (in.precomputed != nullptr) {
    out->aperture = *in.precomputed;
  } else {
    MeasureAperture(in.pixels, in.aperture, in.observatory, in.sky, width, height, in.x, in.y, &out->aperture, 0);
  }
  // The rms values stay negative and magnitudeKnown stays false, as the caller reset the result
  // beforehand.
  return kCreateObsOk;
}

}  // namespace

int MeasureTrackObservation(const TRACK_OBS_INPUTS& given, TRACK_OBS_MEASUREMENT* out) {
  *out = TRACK_OBS_MEASUREMENT{};
  // A working copy, because precomputed may be redirected below while the caller's inputs are
  // const.
  TRACK_OBS_INPUTS in = given;
  if (in.firstIndex < 0) return kCreateObsInvalidIndex;
  if (in.reference == nullptr) return kCreateObsNoReference;
  if (in.pixels == nullptr) return kCreateObsNoImage;
  if (!in.reference->HasWCS()) return kCreateObsNoWcs;
  // NaN would pass the range comparisons in MeasureUncalibrated, and casting it to int for the
  // start pixel is undefined.
  if (!std::isfinite(in.x) || !std::isfinite(in.y)) return kCreateObsNoCentroid;
  int width = 0, height = 0;
  in.reference->GetSize(&width, &height);
  // Declared at function scope because in.precomputed may point to it until the function returns.
  APERTURE_RESULT trailed{};
  // Done before the catalogue test, so both the calibrated and the uncalibrated path receive the
  // swept aperture.
  if (in.precomputed == nullptr && VerifyTrack::IsLongTrail(std::hypot(in.trailX, in.trailY))) {
    MeasureTrailedAperture(in.pixels, in.aperture, in.observatory, in.sky, width, height, in.x, in.y, in.trailX,
                           in.trailY, &trailed, 0);
    in.precomputed = &trailed;
  }
  if (in.catalog == nullptr || in.catalog->GetFieldStars().empty()) return MeasureUncalibrated(in, width, height, out);
  OBSERVATION_CONTEXT context;
  context.reference = in.reference;
  context.indexImage = in.firstImage;
  context.catalog = in.catalog;
  context.aperture = in.aperture;
  context.observatory = in.observatory;
  context.observatoryDefined = true;
  context.sky = in.sky;
  context.centroidRadius = in.centroidRadius;
  CREATE_OBS_INPUTS call;
  // These point into the local copy, which outlives the call.
  call.knownX = &in.x;
  call.knownY = &in.y;
  call.centroidPixels = in.pixels;
  call.targetPixels = in.pixels;
  call.fieldPixels = in.fieldPixels != nullptr ? in.fieldPixels : in.pixels;
  call.imageIndex = in.firstIndex;
  // Truncation, not rounding, finds the pixel holding a pixel-centre position: 12.9 lies in pixel
  // 12.
  call.startX = static_cast<int>(in.x);
  call.startY = static_cast<int>(in.y);
  call.precomputed = in.precomputed;
  call.activeCompStars = in.activeCompStars;
  CREATE_OBS_RESULT r;
  const int code = CreateObservation(context, call, &r);
  // On failure the result keeps its defaults, as nothing has been copied into it yet.
  if (code != kCreateObsOk) return code;
  out->x = r.x;
  out->y = r.y;
  out->ra = r.astrometry.ra;
  out->dec = r.astrometry.dec;
  out->rmsRA = r.astrometry.raError;
  out->rmsDec = r.astrometry.decError;
  out->rmsFit = r.astrometry.combinedError;
  out->referenceStars = r.astrometry.referenceStars;
  out->mag = r.photometry.mag;
  out->rmsMag = r.photometry.magError;
  out->magnitudeKnown = r.photometry.calibrated;
  out->aperture = r.photometry.aperture;
  return kCreateObsOk;
}

std::string ObservationMeasureErrorText(int code) { return GetCreateObservationErrorText(code); }
