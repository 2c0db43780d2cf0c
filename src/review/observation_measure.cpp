// Position, sky position and aperture photometry of one observation of a track.
#include "review/observation_measure.h"

#include <cmath>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/img_data.h"

namespace {

constexpr int kClimbNeighbourhood = 1;
constexpr int kCentroidBox = 7;

}  // namespace

void MeasurePositionNear(const uint16_t* pixels, int width, int height, double px, double py, double* x,
                         double* y) {
  int cx = static_cast<int>(px + 0.5), cy = static_cast<int>(py + 0.5);
  ClimbToPeak(pixels, width, height, kClimbNeighbourhood, &cx, &cy);
  double fx = cx, fy = cy;
  FitPeak5x5(pixels, width, height, cx, cy, &fx, &fy);
  STAR_MEASUREMENT star{};
  bool fitted = false;
  if (MeasureStarInBox(pixels, width, height, static_cast<int>(fx), static_cast<int>(fy), kCentroidBox, &star,
                       &fitted) > 0) {
    *x = star.x;
    *y = star.y;
    return;
  }
  *x = static_cast<int>(fx) + 0.5;
  *y = static_cast<int>(fy) + 0.5;
}

bool MeasuredPixelToSky(const CImgData& image, double x, double y, double* ra, double* dec) {
  return image.PixelCentreToSky(x, y, ra, dec);
}

int MeasureTrackObservation(const TRACK_OBS_INPUTS& in, TRACK_OBS_MEASUREMENT* out) {
  *out = TRACK_OBS_MEASUREMENT{};
  if (in.firstIndex < 0) return kObsMeasureInvalidStart;
  if (in.reference == nullptr) return kObsMeasureNoReference;
  if (in.pixels == nullptr) return kObsMeasureNoImage;
  if (!in.reference->HasWCS()) return kObsMeasureNoWcs;
  if (!std::isfinite(in.x) || !std::isfinite(in.y)) return kObsMeasureNoCentroid;
  int width = 0, height = 0;
  in.reference->GetSize(&width, &height);
  if (in.x < 0 || in.y < 0 || in.x >= width || in.y >= height) return kObsMeasureOutside;
  out->x = in.x;
  out->y = in.y;
  MeasuredPixelToSky(*in.reference, in.x, in.y, &out->ra, &out->dec);
  if (in.precomputed != nullptr) {
    out->aperture = *in.precomputed;
  } else {
    MeasureAperture(in.pixels, in.aperture, in.observatory, in.sky, width, height, in.x, in.y, &out->aperture, 0);
  }
  return kObsMeasureOk;
}

std::string ObservationMeasureErrorText(int code) {
  switch (code) {
    case 1: return "Invalid image start index";
    case 2: return "Star catalog not loaded";
    case 3: return "Reference image is NULL";
    case 4: return "Selected image is NULL";
    case 5: return "Reference image lacks WCS information";
    case 6: return "Failed to determine centroid of object";
    case 7: return "Astrometry computation failed";
    case 8: return "Photometry computation failed";
    case 9: return "Object outside FOV";
    default: return "CreateObservation(...) returned an unknown/unhandled error";
  }
}
