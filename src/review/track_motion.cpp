// Track positions, motion lengths, sample velocities and the stamp signal-to-noise measure.
#include "review/track_motion.h"

#include <algorithm>
#include <cmath>

#include "image/image_sampling.h"
#include "image/img_data.h"
#include "image/sky_ring.h"
#include "image/value_list_stats.h"
#include "tracking/track_stamp_set.h"

namespace {

constexpr double kNoMotionRate = 1e9;
constexpr int kMinMotionPixels = 7;

bool HasNoMotion(const IMG_TRACK& t) {
  return t.xRateStart == kNoMotionRate && t.yRateStart == kNoMotionRate && t.xRateEnd == kNoMotionRate && t.yRateEnd == kNoMotionRate;
}

// Pixels per second along one axis at the mean of two rates; 0 for a mean rate of 0.
double MeanAxisSpeed(double startRate, double endRate) {
  const double mean = (startRate + endRate) / 2;
  return mean == 0 ? 0 : 1.0 / mean;
}

}  // namespace

void TrackPositionInImage(const IMG_TRACK& track, const CImgData& reference, const CImgData& image, int first,
                          int last, int imageCount, double* x, double* y) {
  const int count = std::min(imageCount, reference.GetFrameCount());
  PredictTrackPositionAt(reference.GetFrameTable(), count, track, image.GetObsTime() - reference.GetObsTime(), first,
                         last, x, y);
}

double TrackMotionLength(const IMG_TRACK& track, double tA, double tB) {
  if (HasNoMotion(track)) return 0;
  const double t = tB - tA;
  const double px = t * MeanAxisSpeed(track.xRateStart, track.xRateEnd);
  const double py = t * MeanAxisSpeed(track.yRateStart, track.yRateEnd);
  return std::sqrt(px * px + py * py);
}

double TrackSpanMotionLength(const IMG_TRACK& track, const std::vector<CImgData*>& images) {
  if (images.empty()) return 0;
  const CImgData* firstImage = images.front();
  const CImgData* lastImage = images.back();
  if (firstImage == nullptr || lastImage == nullptr) return 0;
  return TrackMotionLength(track, firstImage->GetObsTime(), lastImage->GetObsTime());
}

int GetMinTrackMotionPixels() { return kMinMotionPixels; }

bool IsTrackMotionLong(const IMG_TRACK& track, const std::vector<CImgData*>& images) {
  return TrackSpanMotionLength(track, images) >= GetMinTrackMotionPixels();
}

void VelocityBetweenSamples(int i, int j, const double* x, const double* y, const double* t, double* vx,
                            double* vy, double* dt) {
  *dt = t[j] - t[i];
  *vx = 0;
  *vy = 0;
  if (*dt > 0) {
    *vx = (x[j] - x[i]) / *dt;
    *vy = (y[j] - y[i]) / *dt;
  }
}

double ComputeStampSignalToNoise(const uint16_t* pixels, int width, int height, bool refine, bool quadrants,
                                 double apertureRadius, double x, double y, bool skipZero, bool secondPeak) {
  int cx = static_cast<int>(x), cy = static_cast<int>(y);
  uint16_t peak = 0;
  if (refine) FindPeakInBox(pixels, width, height, cx, cy, 2, &cx, &cy, &peak);
  int px = 0, py = 0;
  if (secondPeak) {
    FindSecondPeakInBox(pixels, width, height, cx, cy, 2, &px, &py, &peak);
  } else {
    FindPeakInBox(pixels, width, height, cx, cy, 2, &px, &py, &peak);
  }
  const int r = static_cast<int>(apertureRadius);
  SKY_RING_OPTIONS ring;
  ring.bExclude = skipZero;
  ring.bQuads = quadrants;
  ValueList sky;
  CollectAnnulusPixels(pixels, width, height, cx, cy, r + 2, r + 17, &sky, ring);
  ClipOutliersIQR(sky);
  double m = 0, s = 0;
  ListMeanStdDev(sky, &m, &s, true);
  const double low = std::max(0.0, m - 2 * s);
  const double range = (m + 2 * s) - low;
  const double p = peak;
  return range > 0 ? (p - low) / range : p - low;
}
