// Current motion, sky motion and extrapolated position of a track.
#include "review/track_current_motion.h"

#include <cmath>

#include "core/sky_motion.h"
#include "image/img_data.h"

namespace {

double RoundHalfAway(double v) { return std::trunc(v + (v < 0 ? -0.5 : 0.5)); }

// Whole pixels moved in e seconds at `rate` seconds per pixel; none for a zero or invalid rate.
double PixelsMoved(double e, double rate) {
  if (rate == 0 || !std::isfinite(rate)) return 0;
  return RoundHalfAway(e / rate);
}

}  // namespace

TRACK_MOTION CurrentTrackMotion(const IMG_TRACK& track) {
  if (track.measured != 0) {
    return {track.measuredRates[0], track.measuredRates[1], track.measuredRates[2], track.measuredRates[3],
            track.measuredX, track.measuredY};
  }
  return {track.xRateStart, track.yRateStart, track.xRateEnd, track.yRateEnd, track.x, track.y};
}

bool ComputeTrackMotion(const CImgData* image, const IMG_TRACK& track, double* speed, double* pa) {
  *speed = 0;
  *pa = 0;
  if (image == nullptr) return false;
  const TRACK_MOTION m = CurrentTrackMotion(track);
  MotionFromPixelRates(image->IsMirrored(), speed, pa, m.xRateStart, m.yRateStart, image->GetPixelScale(),
                       image->GetRotation());
  return true;
}

void TrackPositionAtImage(const IMG_TRACK& track, const std::vector<double>& times, int index, int* x, int* y) {
  const TRACK_MOTION m = CurrentTrackMotion(track);
  *x = m.x;
  *y = m.y;
  if (times.empty()) return;
  const int count = static_cast<int>(times.size());
  if (index < 0 || index >= count) index = count - 1;
  const double span = times[count - 1] - times[0];
  const double e = times[index] - times[0];
  const double slopeX = span > 0 ? (m.xRateEnd - m.xRateStart) / span : 0;
  const double slopeY = span > 0 ? (m.yRateEnd - m.yRateStart) / span : 0;
  *x = m.x + static_cast<int>(PixelsMoved(e, m.xRateStart + e * slopeX));
  *y = m.y + static_cast<int>(PixelsMoved(e, m.yRateStart + e * slopeY));
}
