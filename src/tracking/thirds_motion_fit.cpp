// Line fit of a track's motion to the light centroids of its thirds.
#include "tracking/thirds_motion_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/linear_fit.h"

namespace {

constexpr double kWindowSigma = 1.5;  // pixels, the Gaussian window of the centroid
constexpr int kLightSteps = 10;
constexpr double kSettled = 0.005;  // pixels
constexpr double kMaxStep = 3;      // pixels; a longer step has left the light

// Median of the outermost ring of the stamp's pixels.
double BorderMedian(const TRACK_STAMP& stamp, int size) {
  std::vector<double> border;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      if (i != 0 && j != 0 && i != size - 1 && j != size - 1) continue;
      border.push_back(stamp.pixels[static_cast<size_t>(i) * static_cast<size_t>(size) + static_cast<size_t>(j)]);
    }
  }
  if (border.empty()) return 0;
  auto middle = border.begin() + static_cast<std::ptrdiff_t>(border.size() / 2);
  std::nth_element(border.begin(), middle, border.end());
  return *middle;
}

}  // namespace

bool StampLightCentroid(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y, double* cx,
                        double* cy) {
  if (!stamp.valid || x <= kNoStampCentroid || y <= kNoStampCentroid) return false;
  const int size = set.Size(), r = set.radius;
  const double background = BorderMedian(stamp, size);
  // Stamp coordinates: pixel j covers [j, j + 1), its centre at j + 0.5.
  double sx = x + r - stamp.x, sy = y + r - stamp.y;
  const int reach = static_cast<int>(std::ceil(4 * kWindowSigma));
  for (int step = 0; step < kLightSteps; ++step) {
    const int ci = static_cast<int>(std::floor(sx)), cj = static_cast<int>(std::floor(sy));
    double sum = 0, mx = 0, my = 0;
    for (int j = std::max(0, cj - reach); j <= std::min(size - 1, cj + reach); ++j) {
      for (int i = std::max(0, ci - reach); i <= std::min(size - 1, ci + reach); ++i) {
        const double dx = i + 0.5 - sx, dy = j + 0.5 - sy;
        const double w = std::exp(-(dx * dx + dy * dy) / (2 * kWindowSigma * kWindowSigma));
        const double v =
            stamp.pixels[static_cast<size_t>(j) * static_cast<size_t>(size) + static_cast<size_t>(i)] - background;
        sum += w * v;
        mx += w * v * dx;
        my += w * v * dy;
      }
    }
    if (sum <= 0) return false;
    // The windowed centroid's step (twice the weighted offset) lands on a Gaussian's centre.
    const double stepX = 2 * mx / sum, stepY = 2 * my / sum;
    if (std::hypot(stepX, stepY) > kMaxStep) return false;
    sx += stepX;
    sy += stepY;
    if (std::hypot(stepX, stepY) < kSettled) break;
  }
  *cx = sx - r + stamp.x;
  *cy = sy - r + stamp.y;
  return true;
}

FittedMotion FitThirdsMotion(const TRACK_STAMP_SET& set, int firstSlot, const ThirdsMotion& thirds, const double t[3]) {
  FittedMotion fit;
  if (!thirds.measurable) return fit;
  double xs[3], ys[3];
  for (int i = 0; i < 3; ++i) {
    const TRACK_STAMP& stamp = set.stamps[static_cast<size_t>(firstSlot + i)];
    if (!StampLightCentroid(set, stamp, thirds.x[i], thirds.y[i], &xs[i], &ys[i])) return fit;
  }
  double ix = 0, iy = 0;
  if (LinearFit(3, t, xs, &fit.vx, &ix, nullptr) || LinearFit(3, t, ys, &fit.vy, &iy, nullptr)) return fit;
  fit.tAt = t[0];
  fit.x = fit.vx * t[0] + ix;
  fit.y = fit.vy * t[0] + iy;
  fit.valid = true;
  return fit;
}
