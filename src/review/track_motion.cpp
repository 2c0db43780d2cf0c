// Track positions, motion lengths and sample velocities.
#include "review/track_motion.h"

#include <algorithm>
#include <cmath>

#include "image/img_data.h"
#include "tracking/track_stamp_set.h"

namespace {

// Predicts where a track lies in an image and measures how far and how fast it moves. The rates
// are seconds per pixel, so a speed is the reciprocal of a rate, and this value in all four rates
// marks a track without motion. IsTrackMotionLong builds on TrackSpanMotionLength, which passes
// the first and last images' times to TrackMotionLength.
constexpr double kNoMotionRate = 1e9;
constexpr int kMinMotionPixels = 7;

bool HasNoMotion(const IMG_TRACK& t) {
  return t.xRateStart == kNoMotionRate && t.yRateStart == kNoMotionRate && t.xRateEnd == kNoMotionRate && t.yRateEnd == kNoMotionRate;
}

// Pixels per second along one axis at the mean of two rates; 0 for a mean rate of 0.
double MeanAxisSpeed(double startRate, double endRate) {
  // The rates are averaged, not the speeds: 2 and 4 s per pixel give 3, so 1/3 pixel per second.
  const double mean = (startRate + endRate) / 2;
  return mean == 0 ? 0 : 1.0 / mean;
}

}  // namespace

void TrackPositionInImage(const IMG_TRACK& track, const CImgData& reference, const CImgData& image, int first,
                          int last, int imageCount, double* x, double* y) {
  // The smaller count keeps the prediction within the reference image's frame table.
  const int count = std::min(imageCount, reference.GetFrameCount());
  PredictTrackPositionAt(reference.GetFrameTable(), count, track, image.GetObsTime() - reference.GetObsTime(), first,
                         last, x, y);
}

double TrackMotionLength(const IMG_TRACK& track, double tA, double tB) {
  if (HasNoMotion(track)) return 0;
  const double t = tB - tA;
  const double px = t * MeanAxisSpeed(track.xRateStart, track.xRateEnd);
  const double py = t * MeanAxisSpeed(track.yRateStart, track.yRateEnd);
  // Over 3000 s, mean rates of 1000 and 750 s per pixel give 3 and 4 pixels, so a length of 5,
  // under the 7 of a long track. Squaring drops the sign, so swapping tA and tB changes nothing.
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
  // The time step is handed back even when it is zero or negative; only the velocities stay 0
  // then.
  if (*dt > 0) {
    *vx = (x[j] - x[i]) / *dt;
    *vy = (y[j] - y[i]) / *dt;
  }
}
