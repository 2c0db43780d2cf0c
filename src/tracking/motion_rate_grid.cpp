// Rate list, motion vectors, limits and node shares of the motion grid.
#include "tracking/motion_rate_grid.h"

#include <algorithm>
#include <cmath>

#include "core/sky_motion.h"
#include "image/img_data.h"

namespace {

constexpr double kShiftStep = 0.1;  // pixels between candidate total shifts
constexpr int kReferenceMiddle = 1;

// Frames that must move for a rate to enter the list.
int NeededFrames(int frames, int32_t granularityPct) {
  // A higher granularity asks for fewer frames: 20 frames at 75 need 5, and at 100 the result 0
  // becomes 1.
  const int needed = static_cast<int>(frames * ((100 - granularityPct) / 100.0));
  return needed < 2 ? 1 : needed;
}

}  // namespace

MotionVector QuadrantVector(int quadrant, double a, double b) {
  switch (quadrant) {
    case 1: return {-a, -b};
    case 2: return {-a, b};
    case 3: return {a, -b};
    default: return {a, b};
  }
}

void ComputeRateSteps(const CImgData& image, std::vector<MOTION_RATE>& out, int32_t granularityPct,
                      double rateStart, double minImageShift, int referenceTimeMode) {
  out.clear();
  // The negated test also stops NaN; the list then lacks even its closing entry.
  if (!(minImageShift > 0)) return;
  const int n = image.GetFrameTable() != nullptr ? image.GetFrameCount() : 0;
  if (n > 0) {
    const IMG_FRAME_ENTRY* frames = image.GetFrameTable();
    const double t0 = frames[0].startTime;
    const double span = frames[n - 1].startTime - t0;
    const int needed = NeededFrames(n, granularityPct);
    // The reference decides how movement spreads over the frames: when the total shift grows by 1
    // pixel, the last frame moves by 1 with the reference at the start, but both end frames move
    // by only 0.5 with it in the middle.
    const double tRef = referenceTimeMode == kReferenceMiddle ? (t0 + frames[n - 1].startTime) / 2 : t0;
    const double maxShift =
        std::min(span / rateStart, 2.0 * std::max(image.GetWidth(), image.GetHeight()));
    const double stepsD = maxShift / kShiftStep;
    // The cap keeps the cast within range; a span of 0 gives no steps, which leaves just the
    // closing entry.
    const int64_t steps = stepsD > 0 ? static_cast<int64_t>(std::min(stepsD, 1e9)) : 0;
    // The marker stands for "no entry yet", so at the first candidate, a shift of 1 pixel, every
    // frame counts as moving.
    std::vector<double> prev(static_cast<size_t>(n), kNoMotionRate);
    std::vector<double> offsets(static_cast<size_t>(n));
    for (int64_t i = 0; i < steps; ++i) {
      const double shift = static_cast<double>(i) * kShiftStep;
      if (shift < 1.0) continue;
      const double rate = span / shift;
      int moving = 0;
      for (int k = 0; k < n; ++k) {
        const double off = (frames[k].startTime - tRef) / rate;
        offsets[static_cast<size_t>(k)] = off;
        const double before = prev[static_cast<size_t>(k)];
        if (before == kNoMotionRate || std::fabs(off - before) >= minImageShift) ++moving;
      }
      if (moving < needed) continue;
      out.push_back({rate, moving, static_cast<int32_t>(shift)});
      // Offsets are kept only for accepted rates, so movement adds up over rejected candidates.
      // With a minimum shift of 0.5, one needed frame and the reference at the start, the entry at
      // 1.0 is followed by one near 1.5.
      prev = offsets;
    }
  }
  // This entry lets one axis stand still while the other moves; it is added without frames too.
  out.push_back({kNoMotionRate, 0, 0});
}

std::vector<double> RatesOf(const std::vector<MOTION_RATE>& list) {
  std::vector<double> rates;
  rates.reserve(list.size());
  for (const MOTION_RATE& entry : list) rates.push_back(entry.secondsPerPixel);
  return rates;
}

bool IsRateInRange(bool mirror, bool limitSpeed, bool limitPA, double plateScale, double rotation, double x,
                   double y, double speedStart, double speedStop, double paStart, double paStop) {
  double speed = 0, pa = 0;
  MotionFromPixelRates(mirror, &speed, &pa, x, y, plateScale, rotation);
  if (limitSpeed && !(speed >= speedStart && speed <= speedStop)) return false;
  if (limitPA) {
    // A range of 350 to 10 takes the second form and accepts 355 and 5; equal bounds accept every
    // angle.
    const bool inside = paStop > paStart ? pa >= paStart && pa <= paStop : pa >= paStart || pa <= paStop;
    if (!inside) return false;
  }
  return true;
}

// The total is built in a local and stored only at the end, so a cancelled count can't pass for a
// partial one.
void CountMotionVectors(const CImgData& image, const std::atomic<bool>* cancel, int* count, int32_t granularityPct,
                        double rateStart, double minImageShift, const MotionLimits& limits, int referenceTimeMode) {
  *count = 0;
  if (!image.HasWCS()) return;
  std::vector<MOTION_RATE> list;
  ComputeRateSteps(image, list, granularityPct, rateStart, minImageShift, referenceTimeMode);
  const std::vector<double> rates = RatesOf(list);
  int sum = 0;
  // Three entries, the closing one included, give 3 x 3 - 1 = 8 vectors a quadrant and 32 without
  // limits. A vector with one still axis counts in both quadrants that differ only in that axis's
  // sign.
  for (int q = 0; q < 4; ++q) {
    for (double a : rates) {
      for (double b : rates) {
        if (cancel != nullptr && cancel->load()) return;
        const MotionVector v = QuadrantVector(q, a, b);
        if (!IsSearchable(v)) continue;
        if (IsRateInRange(image.IsMirrored(), limits.limitSpeed, limits.limitPA, image.GetPixelScale(),
                          image.GetRotation(), v.x, v.y, limits.speedStart, limits.speedStop, limits.paStart,
                          limits.paStop)) {
          ++sum;
        }
      }
    }
  }
  *count = sum;
}

MotionCoverage ComputeMotionCoverage(const CImgData& image, int32_t granularityPct, double rateStart,
                                     double minImageShift, const MotionLimits& limits, int referenceTimeMode) {
  MotionCoverage c;
  if (!image.HasWCS()) return c;
  std::vector<MOTION_RATE> list;
  ComputeRateSteps(image, list, granularityPct, rateStart, minImageShift, referenceTimeMode);
  const double scale = image.GetPixelScale();
  // At 1 arcsecond per pixel, 30 seconds per pixel is 2 arcseconds per minute; a still axis gives
  // exactly 0.
  const auto axisSpeed = [scale](double rate) { return HasMotion(rate) ? 60.0 * scale / std::fabs(rate) : 0.0; };
  for (const MOTION_RATE& entry : list) {
    c.allDirectionsMax = std::max(c.allDirectionsMax, axisSpeed(entry.secondsPerPixel));
  }
  const std::vector<double> rates = RatesOf(list);
  for (int q = 0; q < 4; ++q) {
    for (double a : rates) {
      for (double b : rates) {
        const MotionVector v = QuadrantVector(q, a, b);
        if (!IsSearchable(v)) continue;
        if (!IsRateInRange(image.IsMirrored(), limits.limitSpeed, limits.limitPA, scale, image.GetRotation(), v.x, v.y,
                           limits.speedStart, limits.speedStop, limits.paStart, limits.paStop)) {
          continue;
        }
        // Two axes at 2 each give about 2.83, which is how a diagonal exceeds the fastest
        // single-axis speed.
        const double speed = std::hypot(axisSpeed(v.x), axisSpeed(v.y));
        // While any is still false the first accepted speed seeds both bounds, so the initial 0
        // never becomes the minimum.
        c.speedMin = c.any ? std::min(c.speedMin, speed) : speed;
        c.speedMax = c.any ? std::max(c.speedMax, speed) : speed;
        c.any = true;
      }
    }
  }
  // The maximum was taken over the unfiltered list, so the speed limit is applied to it here.
  if (limits.limitSpeed) c.allDirectionsMax = std::min(c.allDirectionsMax, limits.speedStop);
  return c;
}

// Each node repeats the same reordering and the same cuts from node 0 on, then keeps its own
// piece. The pieces fit together without gaps or overlap only if all nodes are given the same
// list, node count and shares.
void SelectClusterShare(const std::vector<double>& all, std::vector<double>& share, int nodeIndex, int nodeCount,
                        std::span<const uint16_t> shares) {
  share.clear();
  if (nodeIndex == -1) {
    share = all;
    return;
  }
  if (nodeCount <= 0) return;
  std::vector<double> reordered;
  reordered.reserve(all.size());
  // Seven rates on three nodes are reordered to positions 0, 3, 6, 1, 4, 2, 5, so a run of
  // neighbours in the new order spreads over slow and fast rates.
  for (int residue = 0; residue < nodeCount; ++residue) {
    for (size_t p = static_cast<size_t>(residue); p < all.size(); p += static_cast<size_t>(nodeCount)) {
      reordered.push_back(all[p]);
    }
  }
  const size_t total = reordered.size();
  size_t next = 0;
  // With more nodes than rates the list runs out early and the later nodes keep an empty share.
  for (int k = 0; k < nodeCount && next < total; ++k) {
    size_t take = total - next;
    if (k != nodeCount - 1) {
      const double part = k < static_cast<int>(shares.size()) ? shares[static_cast<size_t>(k)] : 0.0;
      // For seven rates, shares of 5000 and 3000 give 3.5 and 2.1, cut to 3 and 2; the last of
      // three nodes takes the other 2, so truncation loses no rate.
      const size_t quota = std::max<size_t>(static_cast<size_t>(part / 10000.0 * static_cast<double>(total)), 1);
      take = std::min(quota, total - next);
    }
    if (k == nodeIndex) {
      share.assign(reordered.begin() + static_cast<std::ptrdiff_t>(next),
                   reordered.begin() + static_cast<std::ptrdiff_t>(next + take));
      return;
    }
    next += take;
  }
}
