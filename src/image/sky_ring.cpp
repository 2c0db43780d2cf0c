// Sky rings round apertures and the choice of their quadrant.
#include "image/sky_ring.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "image/box_scan.h"

namespace {

// Gathers the pixels of a sky ring into four quadrant lists with running sums, then hands one list
// to the caller. The circular collector walks whole pixels in integer arithmetic, while the
// elliptical and rectangular ones share a quarter scan that mirrors and rotates each kept offset
// and passes the points to AddRingPixel. With quadrants off, everything goes into list 0.
// SelectSkyQuadrant has to run last, because it compares the finished sums and appends to an
// output cleared at the start.
void ClearQuadrants(SKY_QUADRANTS* quadrants, ValueList* out) {
  out->clear();
  for (ValueList& list : quadrants->lists) list.clear();
  quadrants->sums.fill(0);
}

// Farthest an offset from (cx, cy) can reach and still land in the image, whatever the rotation;
// offsets beyond it are skipped so that huge rings cost no more than the image.
double ReachInImage(int width, int height, double cx, double cy) {
  // The larger distance to either edge on each axis gives the farthest corner; a centre at (50,
  // 50) in a 100 by 100 image reaches 70.7 + 2. The extra 2 covers the rounding margin of
  // ToPixelIndex.
  const double dx = std::max(std::fabs(cx), std::fabs(width - cx));
  const double dy = std::max(std::fabs(cy), std::fabs(height - cy));
  return std::hypot(dx, dy) + 2;
}

// Visits the offsets (i, j) >= 0 of one quarter of a ring, rows first, up to the outer extents.
template <class Keep>
void CollectQuarterRing(const uint16_t* pixels, int width, int height, const SKY_RING_OPTIONS& options,
                        SKY_QUADRANTS* quadrants, double cx, double cy, double outerA, double outerB,
                        double rotation, Keep&& keep) {
  // Rows grow downwards, so positive rotation turns the ring clockwise as displayed: at 90 degrees
  // an offset 5 to the right lands 5 rows below the centre.
  const double theta = -rotation * std::numbers::pi / 180.0;
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  const double reach = ReachInImage(width, height, cx, cy);
  const double lastJ = std::min(outerB, reach), lastI = std::min(outerA, reach);
  // Written as negated comparisons so that NaN extents are turned away along with negative ones.
  if (!(outerB >= 0) || !(outerA >= 0)) return;
  for (double j = 0; j <= lastJ; ++j) {
    for (double i = 0; i <= lastI; ++i) {
      // The test runs on unrotated offsets, so keep can treat the shape as aligned with the axes.
      if (!keep(i, j)) continue;
      const double points[4][2] = {{cx + i, cy + j}, {cx + i, cy - j}, {cx - i, cy - j}, {cx - i, cy + j}};
      // The quadrant number is fixed before rotation, so the quadrants turn with the shape.
      for (int q = 0; q < 4; ++q) {
        const double x = points[q][0], y = points[q][1];
        const double xr = cx + (x - cx) * cosT - (cy - y) * sinT;
        const double yr = cy - ((x - cx) * sinT + (cy - y) * cosT);
        AddRingPixel(pixels, width, height, options, q, quadrants, xr, yr);
      }
    }
  }
}

// The largest s with s² <= n, or -1 when n < 0.
long long IntegerSquareRoot(long long n) {
  if (n < 0) return -1;
  // The floating root can be off by one for large n, so the integer steps below settle it exactly.
  auto s = static_cast<long long>(std::sqrt(static_cast<double>(n)));
  while (s > 0 && s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

bool ToPixelIndex(double v, int limit, int* index) {
  const double shifted = v + 0.5;
  // The first test also rejects NaN. With limit 100, 99.4 becomes index 99, while 99.5 is outside.
  if (!(shifted > -1.0) || shifted >= limit) return false;
  *index = static_cast<int>(shifted);  // toward zero, so -0.4 still lands on 0
  return true;
}

}  // namespace

void CollectAnnulusPixels(const uint16_t* pixels, int width, int height, int x, int y, int innerRadius,
                          int outerRadius, ValueList* out, const SKY_RING_OPTIONS& options) {
  SKY_QUADRANTS quadrants;
  ClearQuadrants(&quadrants, out);
  // Checked before squaring, which would make a negative radius look like a real one; the output
  // stays empty.
  if (outerRadius < 0) return SelectSkyQuadrant(options, quadrants, out);
  const long long inner2 = static_cast<long long>(innerRadius) * innerRadius;
  const long long outer2 = static_cast<long long>(outerRadius) * outerRadius;
  // A quadrant holds at most (outer + 1)² pixels.
  const long long most = (static_cast<long long>(outerRadius) + 1) * (static_cast<long long>(outerRadius) + 1);
  // Reserves only up to outer radius 255, where most is 65536; larger rings let the lists grow by
  // what they really hold.
  if (most <= (1 << 16)) {
    if (options.bQuads) {
      for (ValueList& list : quadrants.lists) list.reserve(static_cast<size_t>(most));
    } else {
      quadrants.lists[0].reserve(static_cast<size_t>(4 * most));
    }
  }
  // Column by column, then row by row, as the box is scanned: per column only the rows within
  // the outer radius and outside the inner one.
  const long long c0 = std::max(static_cast<long long>(x) - outerRadius, 0LL);
  const long long c1 = std::min(static_cast<long long>(x) + outerRadius, static_cast<long long>(width) - 1);
  for (long long c = c0; c <= c1; ++c) {
    const long long dx = c - x;
    const long long reach = IntegerSquareRoot(outer2 - dx * dx);  // |dy| <= reach
    // A negative inner radius squares to a positive number, so it is treated as no hole.
    const long long need = innerRadius > 0 ? inner2 - dx * dx : 0;
    // Pixels exactly on the inner radius are kept: with radius 5 and dx 3, need is 16 and hole is
    // 4, so rows with |dy| up to 3 are skipped and dy 4 is taken.
    const long long hole = need > 0 ? IntegerSquareRoot(need - 1) + 1 : 0;  // |dy| < hole is inside
    const long long r0 = std::max(static_cast<long long>(y) - reach, 0LL);
    const long long r1 = std::min(static_cast<long long>(y) + reach, static_cast<long long>(height) - 1);
    for (long long r = r0; r <= r1; ++r) {
      const long long dy = r - y;
      if (dy > -hole && dy < hole) {
        // Jumps to the last row of the hole; the loop's increment then moves to the first row
        // beyond it.
        r = y + hole - 1;
        continue;
      }
      const uint16_t v = pixels[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)];
      if (options.bExclude && v == 0) continue;
      int q = 0;
      if (options.bQuads) q = (dx < 0) ? (dy < 0 ? 0 : 1) : (dy < 0 ? 2 : 3);
      quadrants.lists[q].push_back(v);
      quadrants.sums[q] += v;
    }
  }
  SelectSkyQuadrant(options, quadrants, out);
}

void CollectEllipticalRingPixels(const uint16_t* pixels, int width, int height, ValueList* out,
                                 const SKY_RING_OPTIONS& options, double cx, double cy, double a,
                                 double b, double gap, double ringWidth, double rotation) {
  SKY_QUADRANTS quadrants;
  ClearQuadrants(&quadrants, out);
  const double a1 = a + gap, b1 = b + gap;
  const double a2 = a1 + ringWidth, b2 = b1 + ringWidth;
  CollectQuarterRing(pixels, width, height, options, &quadrants, cx, cy, a2, b2, rotation,
                     [&](double i, double j) {
                       // Both edges belong to the ring: with a 10, gap 5 and width 10, offsets 15
                       // to 25 along the i axis are kept.
                       return i * i / (a1 * a1) + j * j / (b1 * b1) >= 1 &&
                              i * i / (a2 * a2) + j * j / (b2 * b2) <= 1;
                     });
  SelectSkyQuadrant(options, quadrants, out);
}

void CollectRectangularRingPixels(const uint16_t* pixels, int width, int height, ValueList* out,
                                  const SKY_RING_OPTIONS& options, double cx, double cy, double a,
                                  double b, double gap, double ringWidth, double rotation) {
  SKY_QUADRANTS quadrants;
  ClearQuadrants(&quadrants, out);
  const double a1 = a + gap, b1 = b + gap;
  const double a2 = a1 + ringWidth, b2 = b1 + ringWidth;
  CollectQuarterRing(pixels, width, height, options, &quadrants, cx, cy, a2, b2, rotation,
                     [&](double i, double j) {
                       // An offset is dropped only when it is strictly inside the inner rectangle
                       // on both axes, so one on the inner edge counts as ring.
                       return j / b2 <= 1 && i / a2 <= 1 && !(j / b1 < 1 && i / a1 < 1);
                     });
  SelectSkyQuadrant(options, quadrants, out);
}

void AddRingPixel(const uint16_t* pixels, int width, int height, const SKY_RING_OPTIONS& options,
                  int quadrant, SKY_QUADRANTS* quadrants, double x, double y) {
  int column = 0, row = 0;
  if (!ToPixelIndex(x, width, &column) || !ToPixelIndex(y, height, &row)) return;
  const uint16_t v = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
  if (options.bExclude && v == 0) return;
  // The clamp keeps the index within the four lists whatever number a caller passes.
  const int q = options.bQuads ? std::clamp(quadrant, 0, 3) : 0;
  quadrants->lists[q].push_back(v);
  quadrants->sums[q] += v;
}

void SelectSkyQuadrant(const SKY_RING_OPTIONS& options, const SKY_QUADRANTS& quadrants, ValueList* out) {
  int chosen = 0;
  if (options.bQuads) {
    int lowest = -1, second = -1;
    double lowestMean = std::numeric_limits<double>::max(), secondMean = lowestMean;
    for (int q = 0; q < 4; ++q) {
      // An empty quadrant has no mean; skipping it avoids a division by zero and keeps it from
      // being chosen.
      if (quadrants.lists[q].empty()) continue;
      const double mean = quadrants.sums[q] / static_cast<double>(quadrants.lists[q].size());
      if (mean < lowestMean) {
        // The former lowest moves down to second place: means 12, 10, 11 end with 10 as lowest and
        // 11 as second. On a tie the earlier quadrant stays lowest.
        second = lowest, secondMean = lowestMean;
        lowest = q, lowestMean = mean;
      } else if (mean < secondMean) {
        second = q, secondMean = mean;
      }
    }
    // Falls back to the lowest when just one quadrant holds pixels; when none does, chosen is -1
    // and nothing is appended.
    chosen = (options.nQuadChoice != 0 && second >= 0) ? second : lowest;
    if (chosen < 0) return;
  }
  const ValueList& list = quadrants.lists[chosen];
  out->insert(out->end(), list.begin(), list.end());
}
