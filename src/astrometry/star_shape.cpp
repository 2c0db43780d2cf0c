// Star eccentricity from second moments.
#include "astrometry/star_shape.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

#include "image/box_scan.h"

namespace {

// Collects the pixels of a window that reach the level as equal points, builds their 2 x 2
// covariance from running sums in one pass, and derives the eccentricity from its eigenvalues. The
// window has 361 pixels, so the limit turns away a level that most of it reaches.
constexpr int kWindowRadius = 9;
constexpr int kMaxPoints = 287;

}  // namespace

STAR_ECCENTRICITY MeasureStarEccentricity(const uint16_t* pixels, int width, int height, int x, int y,
                                          double level) {
  int n = 0;
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  ForEachBoxPixel(pixels, width, height, x, y, kWindowRadius, [&](int col, int row, uint16_t v) {
    if (v < level) return;
    ++n;
    sx += col;
    sy += row;
    sxx += static_cast<double>(col) * col;
    syy += static_cast<double>(row) * row;
    sxy += static_cast<double>(col) * row;
  });
  if (n > kMaxPoints) return {STAR_SHAPE_TOO_MANY_PIXELS, -1.0};
  // Must come before the means, which divide by n.
  if (n == 0) return {STAR_SHAPE_NO_PIXELS, -1.0};
  const double mx = sx / n, my = sy / n;
  Eigen::Matrix2d covariance;
  covariance(0, 0) = sxx / n - mx * mx;
  covariance(1, 1) = syy / n - my * my;
  covariance(0, 1) = covariance(1, 0) = sxy / n - mx * my;
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver(covariance, Eigen::EigenvaluesOnly);
  // Eigen returns the eigenvalues in ascending order, so index 0 is the minor axis.
  const double low = solver.eigenvalues()(0), high = solver.eigenvalues()(1);
  // A single pixel (or a line of one pixel's width in both axes) has no spread: call it round.
  if (!(high > 0)) return {STAR_SHAPE_OK, 0.0};
  // A block of 5 x 3 pixels has variances 2 and 2/3, giving sqrt(1 - 1/3), about 0.82. A single
  // row has a low value of 0 and gives 1. The clamp absorbs rounding that would push the ratio
  // slightly outside 0 to 1.
  return {STAR_SHAPE_OK, std::sqrt(std::clamp(1.0 - low / high, 0.0, 1.0))};
}
