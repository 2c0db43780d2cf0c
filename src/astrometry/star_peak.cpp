// Peak climbing, the 5 x 5 centroid and the star-centre search.
#include "astrometry/star_peak.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "astrometry/star_measurement.h"
#include "image/box_scan.h"

namespace {

// Moves a rough position onto a star and refines it. ClimbToPeak repeats ClimbStep to reach a
// local maximum, and FitPeak5x5 turns the pixels round it into a sub-pixel centroid. CentroidStar
// follows these with a Gaussian fit and returns whole pixels. LocateStarCentre instead first
// chooses the best centre among the nearly equal bright pixels of the core, using CoreEdge and
// StarScore7x7. No state is kept between calls; positions travel through the pointer arguments.
constexpr int kPeakCentroidBox = 7;
constexpr int kExtentSteps = 4;

uint16_t Pixel(const uint16_t* pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool Inside(int width, int height, int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; }

// The last pixel reached from the peak along (dx, dy) while the core goes on: the first pixel
// outside the core ends the walk (and is included), as do the step limit and the image edge.
int CoreEdge(const uint16_t* pixels, int width, int height, int px, int py, int dx, int dy, double background,
             int halfExcess) {
  int x = px, y = py;
  for (int step = 0; step < kExtentSteps; ++step) {
    if (!Inside(width, height, x + dx, y + dy)) break;
    x += dx;
    y += dy;
    const double v = Pixel(pixels, width, x, y);
    const bool inCore = v > background && static_cast<int>(std::min(v - background, 65535.0)) > halfExcess;
    if (!inCore) break;
  }
  // Only the coordinate along the walk is returned, so exactly one of dx and dy may be non-zero.
  return dx != 0 ? x : y;
}

}  // namespace

int ClimbStep(const uint16_t* pixels, int width, int height, int a, int* x, int* y) {
  if (a < 0) {
    *x = -1;
    *y = -1;
    return -1;
  }
  // Starting below any pixel value lets a window of zeros still yield a position, and leaves -1 as
  // the sign that no pixel was inside the image.
  int best = -1, bestX = *x, bestY = *y;
  ForEachBoxPixel(pixels, width, height, *x, *y, a, [&](int col, int row, uint16_t v) {
    if (static_cast<int>(v) > best) {
      best = v;
      bestX = col;
      bestY = row;
    }
  });
  *x = bestX;
  *y = bestY;
  return best;
}

int ClimbToPeak(const uint16_t* pixels, int width, int height, int a, int* x, int* y) {
  int value = ClimbStep(pixels, width, height, a, x, y);
  while (value >= 0) {
    const int next = ClimbStep(pixels, width, height, a, x, y);
    // The window contains the current pixel, so a step never finds less. Requiring a strict rise
    // ends the loop on a plateau, where values are equal, and bounds it by the 16-bit range.
    if (next <= value) break;
    value = next;
  }
  return value;
}

bool FitPeak5x5(const uint16_t* pixels, int width, int height, int x, int y, double* outX, double* outY) {
  double grid[5][5] = {};
  bool inside[5][5] = {};
  double minimum = 1e9;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      const int px = x - 2 + col, py = y - 2 + row;
      if (!Inside(width, height, px, py)) continue;
      inside[row][col] = true;
      grid[row][col] = Pixel(pixels, width, px, py);
      minimum = std::min(minimum, grid[row][col]);
    }
  }
  const double floorValue = std::trunc(minimum);
  double sum = 0, sumCol = 0, sumRow = 0;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      if (!inside[row][col]) continue;
      // Subtracting the lowest pixel keeps a uniform background from pulling the centroid towards
      // the middle of the window.
      const double v = std::max(0.0, grid[row][col] - floorValue);
      sum += v;
      sumCol += v * col;
      sumRow += v * row;
    }
  }
  // Pixel values are whole numbers, so a sum below 1 means a flat window or one entirely outside
  // the image. Returning here also avoids dividing by zero.
  if (sum < 1) {
    *outX = x;
    *outY = y;
    return false;
  }
  *outX = x - 2 + sumCol / sum + 0.5;
  *outY = y - 2 + sumRow / sum + 0.5;
  return true;
}

// The position and size arguments change places here; all four are int, so the compiler will not
// notice a mix-up.
bool Centroid5x5(const uint16_t* pixels, int x, int y, int width, int height, double* outX, double* outY) {
  return FitPeak5x5(pixels, width, height, x, y, outX, outY);
}

void CentroidStar(const uint16_t* pixels, int width, int height, int* x, int* y) {
  int px = *x, py = *y;
  ClimbToPeak(pixels, width, height, 1, &px, &py);
  double cx = 0, cy = 0;
  // The result can be ignored: on failure the outputs are the peak pixel itself, which still
  // serves as the start of the fit.
  FitPeak5x5(pixels, width, height, px, py, &cx, &cy);
  STAR_MEASUREMENT m{};
  bool fitted = false;
  MeasureStarInBox(pixels, width, height, static_cast<int>(cx), static_cast<int>(cy), kPeakCentroidBox, &m, &fitted);
  *x = static_cast<int>(fitted ? m.x : cx);
  *y = static_cast<int>(fitted ? m.y : cy);
}

double StarScore7x7(const uint16_t* pixels, int width, int height, int x, int y, double background) {
  double score = 0;
  ForEachBoxPixel(pixels, width, height, x, y, 3, [&](int col, int row, uint16_t v) {
    // The centre has distance 0 and would divide by zero. An excess of 100 counts 100 beside the
    // centre but only 50 two pixels away, so pixels with bright close neighbours score highest.
    if (col == x && row == y) return;
    const double excess = std::clamp(v - background, 0.0, 65535.0);
    const double dx = col - x, dy = row - y;
    score += static_cast<uint16_t>(excess) / std::sqrt(dx * dx + dy * dy);
  });
  return score;
}

bool LocateStarCentre(const uint16_t* pixels, int width, int height, int a, int x, int y, double background,
                      double* outX, double* outY, bool skipSearch) {
  *outX = x;
  *outY = y;
  // Levels below any pixel value change nothing but would overflow the integer comparisons.
  background = std::max(background, -65535.0);
  int px = x, py = y;
  const int peak = ClimbToPeak(pixels, width, height, a, &px, &py);
  if (peak < 0) return false;
  int cx = px, cy = py;
  // A peak at or below twice the background skips the search and goes straight to the centroid.
  if (!skipSearch && 2 * background < peak) {
    const double excess = peak - background;
    const int halfExcess = static_cast<int>(excess / 2);
    const int left = CoreEdge(pixels, width, height, px, py, -1, 0, background, halfExcess);
    const int right = CoreEdge(pixels, width, height, px, py, 1, 0, background, halfExcess);
    const int top = CoreEdge(pixels, width, height, px, py, 0, -1, background, halfExcess);
    const int bottom = CoreEdge(pixels, width, height, px, py, 0, 1, background, halfExcess);
    const int level = static_cast<int>(0.98 * excess);
    bool found = false;
    double bestScore = 0;
    ForEachBoxPixel(pixels, width, height, px, py, 3, [&](int col, int row, uint16_t v) {
      if (col < left || col > right || row < top || row > bottom) return;
      // With a peak of 1100 over a background of 100 the excess is 1000 and the level 980, so only
      // values from 1081 up compete. A peak whose excess truncates to 0 fails its own test, and
      // the search then ends with nothing found.
      if (static_cast<int>(v - background) <= level) return;
      const double score = StarScore7x7(pixels, width, height, col, row, background);
      if (!found || score > bestScore) {
        found = true;
        bestScore = score;
        cx = col;
        cy = row;
      }
    });
    if (!found) return false;
  }
  return FitPeak5x5(pixels, width, height, cx, cy, outX, outY);
}
