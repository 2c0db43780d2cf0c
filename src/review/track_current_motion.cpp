// Current motion, sky motion and extrapolated position of a track.
#include "review/track_current_motion.h"

#include <cmath>

#include "core/sky_motion.h"
#include "image/img_data.h"

namespace {

double RoundHalfAway(double v) { return std::trunc(v + (v < 0 ? -0.5 : 0.5)); }

// Pixels moved in e seconds at `rate` seconds per pixel; none for a zero or invalid rate.
double PixelsMoved(double e, double rate) {
  if (rate == 0 || !std::isfinite(rate)) return 0;
  return e / rate;
}

// The rate after e seconds, changing linearly from start to end over the span.
double TrackRateAfter(double start, double end, double e, double span) {
  return span > 0 ? start + e * (end - start) / span : start;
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
  const double e = times[index] - times[0];
  double px = 0, py = 0;
  TrackPositionAfter(track, e, times[count - 1] - times[0], &px, &py);
  *x = m.x + static_cast<int>(RoundHalfAway(px - m.x));
  *y = m.y + static_cast<int>(RoundHalfAway(py - m.y));
}

void TrackPositionAfter(const IMG_TRACK& track, double seconds, double span, double* x, double* y) {
  const TRACK_MOTION m = CurrentTrackMotion(track);
  *x = m.x + PixelsMoved(seconds, TrackRateAfter(m.xRateStart, m.xRateEnd, seconds, span));
  *y = m.y + PixelsMoved(seconds, TrackRateAfter(m.yRateStart, m.yRateEnd, seconds, span));
}
