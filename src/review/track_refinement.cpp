// Refining a track's motion from sub-stacks along it, and the centroid of trailed objects.
#include "review/track_refinement.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/linear_fit.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "review/observation_job.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/track_stamp_set.h"

namespace {

// Sub-stacks measured: a third of the frames each (so a median drops a star met in one frame),
// at least three and at most six.
constexpr int kMinParts = 3;
constexpr int kMaxParts = 6;
constexpr int kFramesPerPart = 3;
constexpr int kIterations = 3;
// Trails longer than this (pixels) are centred by their whole light, not by their peak.
constexpr double kLongTrail = 3.0;
// The aperture of the trail centroid holds the pixels within this distance of the trail's segment
// (pixels); its ring starts this far outside the aperture and is this wide.
constexpr double kTrailMargin = 4.0;
constexpr double kRingGap = 3.0;
constexpr double kRingWidth = 8.0;
constexpr int kCentroidSteps = 10;
// A fit is kept when its points lie within this many pixels of the line (rms, or a quarter of the
// trail for long ones) and it moves the object at most this far from the search motion over the
// span (pixels, plus a share of the motion's length).
constexpr double kMaxResidual = 1.0;
constexpr double kMaxChange = 3.0;
constexpr double kMaxChangeShare = 0.1;
// Below this motion over the span (pixels) an axis counts as still.
constexpr double kStillPixels = 0.01;

double Velocity(double rateStart, double rateEnd) {
  const double rate = (rateStart + rateEnd) / 2;
  return HasMotion(rate) && rate != 0 ? 1.0 / rate : 0.0;
}

// One sub-stack's position in reference-image pixels (pixel-centre convention) and mid-time.
struct PartSample {
  double x = 0, y = 0, t = 0;
};

bool MeasurePart(const TrackStampSource& source, const IMG_TRACK& track, TRACK_STAMP_SET& set, int part,
                 int nParts, double trailX, double trailY, PartSample* s) {
  TRACK_STAMP& stamp = set.stamps[0];
  BuildTrackStamp(source, track, set, part, nParts, false, stamp);
  if (!stamp.valid) return false;
  if (VerifyTrack::IsLongTrail(std::hypot(trailX, trailY))) {
    double cx = 0, cy = 0;
    VerifyTrack::TrailCentroid(stamp.pixels.data(), set.Size(), trailX, trailY, &cx, &cy);
    s->x = cx - set.radius + stamp.x;
    s->y = cy - set.radius + stamp.y;
  } else {
    MeasureStampCentroid(set, stamp, &s->x, &s->y);
  }
  int first = 0, last = 0;
  GetPartitionRange(source.count, part, nParts, &first, &last);
  s->t = (FrameMidTime(source.frames[first]) + FrameMidTime(source.frames[last])) / 2;
  return std::isfinite(s->x) && std::isfinite(s->y);
}

// Straight-line fit of the samples: position at time t0 and velocity (pixels per second) per axis,
// and the rms distance of the samples from the line. False without a line.
bool FitMotion(const std::vector<PartSample>& samples, double t0, double* x0, double* y0, double* vx, double* vy,
               double* rms) {
  const int n = static_cast<int>(samples.size());
  std::vector<double> t, x, y;
  for (const PartSample& s : samples) {
    t.push_back(s.t - t0);
    x.push_back(s.x);
    y.push_back(s.y);
  }
  if (LinearFit(n, t.data(), x.data(), vx, x0, nullptr) || LinearFit(n, t.data(), y.data(), vy, y0, nullptr)) {
    return false;
  }
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += std::pow(x[i] - (*x0 + *vx * t[i]), 2) + std::pow(y[i] - (*y0 + *vy * t[i]), 2);
  }
  *rms = std::sqrt(sum / n);
  return true;
}

double RateOf(double v, double span) { return std::fabs(v * span) < kStillPixels ? kNoMotionRate : 1.0 / v; }

}  // namespace

namespace VerifyTrack {

void TrackTrailVector(const IMG_TRACK& track, double exposure, double* dx, double* dy) {
  const double t = std::max(exposure, 0.0);
  *dx = Velocity(track.xRateStart, track.xRateEnd) * t;
  *dy = Velocity(track.yRateStart, track.yRateEnd) * t;
}

bool IsLongTrail(double trailPixels) { return trailPixels > kLongTrail; }

void TrailCentroid(const uint16_t* pixels, int size, double trailX, double trailY, double* x, double* y) {
  const double length = std::hypot(trailX, trailY);
  // Unit vector along the trail; any direction for a trail of no length (the aperture is a circle).
  const double ux = length > 0 ? trailX / length : 1, uy = length > 0 ? trailY / length : 0;
  // Half the trail, shortened when the aperture and its ring would leave the stamp.
  const double half = std::max(0.0, std::min(length / 2, size / 2.0 - kTrailMargin - kRingGap - kRingWidth));
  // Distance of a point (u along the trail, v across it, from the centre) from the trail's segment.
  const auto distance = [half](double u, double v) { return std::hypot(std::max(std::fabs(u) - half, 0.0), v); };
  double cx = size / 2.0, cy = size / 2.0;  // the centre of the stamp's middle pixel
  *x = cx;
  *y = cy;
  for (int step = 0; step < kCentroidSteps; ++step) {
    std::vector<double> ring;
    const double inner = kTrailMargin + kRingGap, outer = inner + kRingWidth;
    std::vector<int> inside;  // pixel indices of the aperture
    for (int j = 0; j < size; ++j) {
      for (int i = 0; i < size; ++i) {
        const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
        const double d = distance(dx * ux + dy * uy, -dx * uy + dy * ux);
        if (d <= kTrailMargin) {
          inside.push_back(j * size + i);
        } else if (d >= inner && d < outer) {
          ring.push_back(pixels[static_cast<size_t>(j) * size + i]);
        }
      }
    }
    const double background = SelectMedian(ring);
    double sum = 0, sx = 0, sy = 0;
    for (const int at : inside) {
      const double v = pixels[at] - background;
      const int i = at % size, j = at / size;
      sum += v;
      sx += v * (i + 0.5);
      sy += v * (j + 0.5);
    }
    if (!(sum > 0)) return;
    const double nx = std::clamp(sx / sum, 0.0, static_cast<double>(size));
    const double ny = std::clamp(sy / sum, 0.0, static_cast<double>(size));
    const bool settled = std::hypot(nx - cx, ny - cy) < 0.001;
    cx = nx;
    cy = ny;
    if (settled) break;
  }
  *x = cx;
  *y = cy;
}

bool RefineTrackMotion(OBSERVATION_JOB& job) {
  if (!job.track || job.reference == nullptr) return false;
  const TrackStampSource source = StampSourceOf(*job.reference, false);
  const int n = source.count;
  if (n < kMinParts || source.frames == nullptr) return false;
  const int nParts = std::clamp(n / kFramesPerPart, kMinParts, kMaxParts);
  const double t0 = FrameMidTime(source.frames[0]);
  const double span = FrameMidTime(source.frames[n - 1]) - t0;
  if (!(span > 0)) return false;
  double trailX = 0, trailY = 0;
  TrackTrailVector(*job.track, source.frames[0].exposure, &trailX, &trailY);
  const double trail = std::hypot(trailX, trailY);
  const double searchVx = Velocity(job.track->xRateStart, job.track->xRateEnd);
  const double searchVy = Velocity(job.track->yRateStart, job.track->yRateEnd);

  std::unique_ptr<TRACK_STAMP_SET> set = NewStampSet(n, 1, kMinStampRadius);
  IMG_TRACK refined = *job.track;
  bool fitted = false;
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    std::vector<PartSample> samples;
    for (int part = 0; part < nParts; ++part) {
      PartSample s;
      if (MeasurePart(source, refined, *set, part, nParts, trailX, trailY, &s)) samples.push_back(s);
    }
    double x0 = 0, y0 = 0, vx = 0, vy = 0, rms = 0;
    if (static_cast<int>(samples.size()) < kMinParts || !FitMotion(samples, t0, &x0, &y0, &vx, &vy, &rms)) break;
    if (!std::isfinite(x0) || !std::isfinite(y0) || std::fabs(x0) > source.width + source.height ||
        std::fabs(y0) > source.width + source.height) {
      break;
    }
    const double change = std::hypot(vx - searchVx, vy - searchVy) * span;
    const double length = std::hypot(searchVx, searchVy) * span;
    if (rms > std::max(kMaxResidual, trail / 4) || change > kMaxChange + kMaxChangeShare * length) break;
    const double rx = RateOf(vx, span), ry = RateOf(vy, span);
    refined.xRateStart = refined.xRateEnd = rx;
    refined.yRateStart = refined.yRateEnd = ry;
    // Stamps are centred on whole pixels: the fit's sub-pixel position comes back through the
    // centroids measured on them.
    refined.x = static_cast<int32_t>(std::floor(x0));
    refined.y = static_cast<int32_t>(std::floor(y0));
    fitted = true;
  }
  FreeStampSet(set);
  if (!fitted) return false;
  job.track = refined;
  return true;
}

bool RefineTrack(CImgData& reference, IMG_TRACK& track) {
  OBSERVATION_JOB job;
  job.reference = &reference;
  job.track = track;
  if (!RefineTrackMotion(job)) return false;
  track.x = job.track->x;
  track.y = job.track->y;
  track.xRateStart = job.track->xRateStart;
  track.xRateEnd = job.track->xRateEnd;
  track.yRateStart = job.track->yRateStart;
  track.yRateEnd = job.track->yRateEnd;
  return true;
}

}  // namespace VerifyTrack
