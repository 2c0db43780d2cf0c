// The pixels round a track's path without the track's own light.
#include "review/mover_free_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "compute/img_frame_entry.h"
#include "image/img_data.h"
#include "review/observation_job.h"

namespace {

// Lays the job's track as a straight trail through each frame, recombines the pixels near it from
// the frames whose trail lies elsewhere, and judges by the frames left whether an aperture is
// covered. MoverCoversAperture asks MoverFreePixelsOf, which takes the trails from MoverPathOfJob
// and keeps its result in job.moverFree. Later calls return that result as it is, so it must be
// emptied when the track changes. Positions count pixel i as i .. i + 1, which puts its centre at
// i + 0.5.
constexpr double kPathNoRate = 1e8;           // rates at or beyond this are no motion
constexpr double kPathDefaultFwhm = 3.0;  // profile width when the frames carry none
constexpr double kPathCoverWidths = 1.0;        // profile widths round the trail that the mover covers
constexpr double kPathPredictionPixels = 1.0;   // how far the predicted trail may lie off the mover
constexpr uint16_t kPathFirstFilled = 2;        // 0 and 1 mark empty areas

// Rates are time per pixel, so the velocity is the reciprocal of their mean: 0.25 and 0.75 give 2
// pixels per time unit. A zero or no-motion mean gives 0, which holds that axis still.
double PathVelocity(double rateStart, double rateEnd) {
  const double rate = (rateStart + rateEnd) / 2;
  return std::fabs(rate) < kPathNoRate && rate != 0 ? 1 / rate : 0;
}

// The mean of the first and last frames' mid-exposures: starts at 0 and 100 with exposures of 10
// give 55.
double PathEntryMidTime(const OBSERVATION_ENTRY& e) {
  return (e.timeFirst + e.exposureFirst / 2 + e.timeLast + e.exposureLast / 2) / 2;
}

// Distance from (px, py) to the segment a..b.
double PathSegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  // A trail without length is a point, and t = 0 measures to it without dividing by zero.
  double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Reorders the values and needs at least one of them. An even count takes the upper of the middle
// two: 10, 20, 30, 40 give 30.
uint16_t PathUpperMedian(std::vector<uint16_t>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

bool MoverPath::Covers(int k, double px, double py) const {
  const size_t i = static_cast<size_t>(k);
  return PathSegmentDistance(px, py, x0[i], y0[i], x1[i], y1[i]) <= coverRadius;
}

MoverPath MoverPathOfJob(const OBSERVATION_JOB& job) {
  MoverPath path;
  if (!job.track || job.reference == nullptr) return path;
  const IMG_FRAME_ENTRY* frames = job.reference->GetFrameTable();
  const int count = job.reference->GetFrameCount();
  if (frames == nullptr || count < 1) return path;
  const IMG_TRACK& t = *job.track;
  const double vx = PathVelocity(t.xRateStart, t.xRateEnd), vy = PathVelocity(t.yRateStart, t.yRateEnd);
  // Path times count from here; the track's own position is taken to hold at this moment.
  const double t0 = FrameMidTime(frames[0]);
  // The track's position is a whole pixel; the measured points lay the path more exactly.
  double ax = t.x + 0.5, ay = t.y + 0.5, fwhm = 0;
  if (!job.observations.empty()) {
    ax = ay = 0;
    for (const ObservationPtr& e : job.observations) {
      const double dt = PathEntryMidTime(*e) - t0;
      // Carrying each observation back to t0 makes them comparable: x = 120 measured 10 time units
      // later at vx = 2 counts as 100.
      ax += e->x - vx * dt;
      ay += e->y - vy * dt;
      // Dividing by the pixel scale gives pixels; the last observation with both values positive
      // decides.
      if (e->fwhm > 0 && e->pixelScale > 0) fwhm = e->fwhm / e->pixelScale;
    }
    ax /= static_cast<double>(job.observations.size());
    ay /= static_cast<double>(job.observations.size());
  }
  if (fwhm <= 0) fwhm = kPathDefaultFwhm;
  path.coverRadius = kPathCoverWidths * fwhm + kPathPredictionPixels;
  for (int k = 0; k < count; ++k) {
    const double start = frames[k].startTime - t0, end = start + frames[k].exposure;
    path.x0.push_back(ax + vx * start);
    path.y0.push_back(ay + vy * start);
    path.x1.push_back(ax + vx * end);
    path.y1.push_back(ay + vy * end);
  }
  return path;
}

const MoverFreePixels& MoverFreePixelsOf(OBSERVATION_JOB& job) {
  MoverFreePixels& out = job.moverFree;
  // Emptiness is the only sign that nothing was made yet, so an early return below lets the next
  // call try again.
  if (!out.Empty() || job.reference == nullptr) return out;
  const uint16_t* stack = job.reference->GetMedianStack();
  const IMG_FRAME_ENTRY* frames = job.reference->GetFrameTable();
  const int count = job.reference->GetFrameCount();
  if (stack == nullptr || frames == nullptr || count < 1 || job.width < 1 || job.height < 1) return out;
  const size_t pixels = static_cast<size_t>(job.width) * static_cast<size_t>(job.height);
  out.width = job.width;
  out.frameCount = count;
  out.median.assign(stack, stack + pixels);
  // Every pixel starts as uncovered, with the whole count capped to what 16 bits hold.
  out.frames.assign(pixels, static_cast<uint16_t>(std::min(count, 65535)));
  const MoverPath path = MoverPathOfJob(job);
  // Without a track the path is empty, and the plain median stack stands for all pixels.
  if (path.FrameCount() != count) return out;
  // Only pixels within the cover radius of some frame's trail change.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int k = 0; k < count; ++k) {
    const size_t i = static_cast<size_t>(k);
    minX = std::min({minX, path.x0[i], path.x1[i]});
    maxX = std::max({maxX, path.x0[i], path.x1[i]});
    minY = std::min({minY, path.y0[i], path.y1[i]});
    maxY = std::max({maxY, path.y0[i], path.y1[i]});
  }
  const double r = path.coverRadius;
  // Clipping to the image also handles a trail wholly outside it: the lower bound then exceeds the
  // upper and the loops do not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX - r)));
  const int x1 = std::min(job.width - 1, static_cast<int>(std::ceil(maxX + r)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY - r)));
  const int y1 = std::min(job.height - 1, static_cast<int>(std::ceil(maxY + r)));
  std::vector<uint16_t> values;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool covered = false;
      values.clear();
      const size_t index = static_cast<size_t>(y) * static_cast<size_t>(job.width) + static_cast<size_t>(x);
      for (int k = 0; k < count; ++k) {
        if (path.Covers(k, px, py)) {
          covered = true;
          continue;
        }
        // A frame without pixels reads as 0 and drops out like an empty area.
        const uint16_t v = frames[k].pPixels != nullptr ? frames[k].pPixels[index] : 0;
        if (v >= kPathFirstFilled) values.push_back(v);
      }
      if (!covered) continue;
      // The count is stored even when too few values remain: with 2 left it says 2 while the
      // median keeps the stack's value.
      out.frames[index] = static_cast<uint16_t>(values.size());
      if (static_cast<int>(values.size()) >= kMoverFreeMinFrames) out.median[index] = PathUpperMedian(values);
    }
  }
  return out;
}

// 40 frames ask for 10; 8 frames would ask for 2 and are raised to 3.
int MoverFreeJudgedFrames(int frameCount) { return std::max(kMoverFreeMinFrames, frameCount / 4); }

bool MoverCoversAperture(OBSERVATION_JOB& job, const OBSERVATION_ENTRY& entry, int* fewest) {
  const MoverFreePixels& free = MoverFreePixelsOf(job);
  *fewest = free.frameCount;
  if (free.Empty()) return false;
  const double radius = std::max(job.aperture.radius1[0], job.aperture.radius2[0]);
  const int half = static_cast<int>(std::ceil(radius));
  // Rounding down finds the pixel that holds the position: 10.7 lies in pixel 10.
  const int cx = static_cast<int>(std::floor(entry.x)), cy = static_cast<int>(std::floor(entry.y));
  const int judged = MoverFreeJudgedFrames(free.frameCount);
  bool covered = false;
  for (int y = cy - half; y <= cy + half; ++y) {
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= job.width || y >= job.height) continue;
      if (std::hypot(x + 0.5 - entry.x, y + 0.5 - entry.y) > radius) continue;
      const int frames = free.FramesAt(x, y);
      covered = covered || frames < judged;
      *fewest = std::min(*fewest, frames);
    }
  }
  return covered;
}
