// Star-polygon matching: polygons, index, candidates, transform fit and verification.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/value_list_stats.h"
#include "processing/align2.h"
#include "processing/align_star_fields.h"

namespace {

constexpr int kVerifiedCandidates = 21;
constexpr int kMarkRadius = 7;
constexpr int kCacheCell = 8;
constexpr double kMinImageSide = 5.0;

// atan2 gives -180 to 180 degrees; adding 720 before the fmod keeps the operand positive, so the
// result lies in 0 up to 360. Straight down the negative y axis, -90 becomes 630 and then 270.
double AngleDegrees(double x, double y) { return std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 720.0, 360.0); }

double MiddleValue(double d0, double d1, double d2) {
  if ((d1 < d0 && d0 <= d2) || (d2 < d0 && d0 <= d1)) return d0;
  if (d0 < d1 && d1 <= d2) return d1;
  if (d0 >= d1 && d1 > d2) return d1;
  return d2;
}

// The bounds test comes before the map read, which lets the ring search in FindMarkedPixel step
// outside the image freely.
bool IsMarked(const uint16_t* map, int width, int height, int x, int y) {
  return x >= 0 && y >= 0 && x < width && y < height &&
         map[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
}

// Reference star position for a marked pixel: from the cache cell, else refined and stored.
std::pair<double, double> ReferenceStarAt(const ALIGN_REFERENCE_VIEW& ref, int fx, int fy) {
  // The lock is held through the refinement as well as the lookup, so two workers cannot refine
  // and store the same cell at once. Without a mutex the lock object stays empty and releases
  // nothing.
  std::unique_lock<std::mutex> lock;
  if (ref.cacheLock != nullptr) lock = std::unique_lock<std::mutex>(*ref.cacheLock);
  // Integer division rounds toward zero, so coordinates from -7 to -1 still fall into cell 0. A
  // row holds width / 8 + 1 cells to cover a partial last block: at width 100 that is 13, and
  // pixel (20, 9) uses cell 2 + 1 * 13 = 15.
  const bool cellValid = ref.cache != nullptr && fx >= -7 && fy >= -7 && fx / kCacheCell <= ref.width / kCacheCell &&
                         fy / kCacheCell <= ref.height / kCacheCell;
  const size_t cell = cellValid ? static_cast<size_t>(fx / kCacheCell) +
                                      static_cast<size_t>(fy / kCacheCell) *
                                          static_cast<size_t>(ref.width / kCacheCell + 1)
                                : 0;
  if (cellValid && cell < ref.cache->size()) {
    // The position stored first serves every later mark in the same block, whichever image asked
    // for it.
    const auto& held = (*ref.cache)[cell];
    if (held.first != 0 || held.second != 0) return held;
  }
  std::pair<double, double> refined;
  RefinePeak(ref.pixels, ref.width, ref.height, fx, fy, &refined.first, &refined.second);
  if (cellValid && cell < ref.cache->size()) (*ref.cache)[cell] = refined;
  return refined;
}

}  // namespace

void Align2::GeneratePolygons(ExtractedStarList& stars, PolygonList& out) const {
  const int n = static_cast<int>(stars.size());
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // 105 stars give 105 * 104 * 103 / 6 = 187460 triples, which is why the list is thinned
      // afterwards. MakePolygon gets the side limits along with each triple.
      for (int k = j + 1; k < n; ++k) MakePolygon(stars, i, j, k, out, vertexCount, minLongestSide, maxLongestSide);
    }
  }
}

void Align2::ThinPolygons(PolygonList& polygons) const {
  for (int pass = 0; pass < 51; ++pass) {
    const double n = static_cast<double>(polygons.size()), m = maxPolygons;
    if (n <= m) return;
    // x is the surplus share, and removing every (1 / x)-th polygon takes away about that share.
    // With 187460 polygons and a limit of 75000, x is 0.6 and step 2 leaves 93730; then x is 0.2
    // and step 5 leaves 74984.
    const double x = (n - m) / n;
    // A surplus under 2 percent is accepted, so the list can end slightly above the limit: 76000
    // against 75000 gives 0.013 and stays.
    if (x < 0.02) return;
    size_t step = static_cast<size_t>(std::trunc(1.0 / x + 0.5));
    // A step of 1 would delete the whole list, so a large surplus is halved pass by pass instead.
    if (step < 3) step = 2;
    size_t position = 0;
    // The counter is captured by reference, so it keeps counting even if the algorithm copies the
    // predicate. Erasing destroys the polygons, so thinning has to precede indexing.
    std::erase_if(polygons, [&](const std::unique_ptr<STAR_POLYGON>&) { return position++ % step == 0; });
  }
}

void Align2::IndexPolygon(PolygonIndex& index, const STAR_POLYGON& polygon) const {
  const int32_t key = PolygonKey(polygon);
  // The index stores bare addresses of polygons owned by the list, which must outlive it and lose
  // no indexed entry. Polygons with key -1 are left out, and FindPolygonMatches skips that key
  // too.
  if (key != -1) index[key].push_back(&polygon);
}

void Align2::FindPolygonMatches(const PolygonIndex& index, const STAR_POLYGON& image,
                                std::vector<POLYGON_MATCH>& out) const {
  const int32_t key = PolygonKey(image);
  if (key == -1) return;
  const auto bucket = index.find(key);
  if (bucket == index.end()) return;
  for (const STAR_POLYGON* reference : bucket->second) ComparePolygons(*reference, image, out);
}

void Align2::ComparePolygons(const STAR_POLYGON& reference, const STAR_POLYGON& image,
                             std::vector<POLYGON_MATCH>& out) const {
  const size_t count = static_cast<size_t>(vertexCount);
  if (reference.vertices.size() < count || image.vertices.size() < count || count == 0) return;
  if (std::abs(reference.perimeter - image.perimeter) > maxPerimeterDifference) return;
  const double imageLongest = align_star::DistNext(image.vertices[0]);
  if (imageLongest < kMinImageSide) return;
  const double r0 = align_star::DistNext(reference.vertices[0]) / imageLongest;
  double ratioSum = r0, deviationSum = 0;
  for (size_t k = 1; k < count; ++k) {
    const double side = align_star::DistNext(image.vertices[k]);
    if (side < kMinImageSide) return;
    const double rk = align_star::DistNext(reference.vertices[k]) / side;
    const double deviation = std::abs(rk - r0) / r0 * 100.0;
    if (deviation > maxSideRatioDeviation) return;
    ratioSum += rk;
    deviationSum += deviation;
  }
  // The scale is the mean of all side ratios. The match points at both polygons, so their lists
  // must stay alive until the transforms are fitted.
  out.push_back({&reference, &image, ratioSum / static_cast<double>(count), deviationSum});
}

bool Align2::FitMatchTransform(const POLYGON_MATCH& match, ALIGN_TRANSFORM* out, double cx, double cy) const {
  *out = ALIGN_TRANSFORM{};
  const STAR_POLYGON& ref = *match.reference;
  const STAR_POLYGON& img = *match.image;
  const size_t count = std::min({static_cast<size_t>(vertexCount), ref.vertices.size(), img.vertices.size()});
  if (count < 3) return false;
  const double s = match.scale;
  double diff[3];
  for (size_t k = 0; k < 3; ++k) {
    const double ia = AngleDegrees((img.vertices[k].x - img.cx) * s, (img.vertices[k].y - img.cy) * s);
    const double ra = AngleDegrees(ref.vertices[k].x - ref.cx, ref.vertices[k].y - ref.cy);
    diff[k] = ia - ra;
  }
  // Angles near 0 and 360 can make a difference jump by a full turn. The value taken is one of the
  // three differences, and a full turn does not change its sine or cosine.
  const double theta = MiddleValue(diff[0], diff[1], diff[2]) * std::numbers::pi / 180.0;
  const double c = std::cos(theta), sn = std::sin(theta);
  // Both polygons are compared about their own centres, so this test judges scale and rotation
  // alone, before any translation is known.
  for (size_t k = 0; k < count; ++k) {
    double x = (img.vertices[k].x - img.cx) * s, y = (img.vertices[k].y - img.cy) * s;
    RotatePointAboutCentre(x, y, c, sn, 0, 0);
    if (std::hypot(x - (ref.vertices[k].x - ref.cx), y - (ref.vertices[k].y - ref.cy)) > maxVertexDistance) {
      return false;
    }
  }
  // The translation is measured again with the rotation about (cx, cy), because that is the centre
  // the transform is later applied about. It is the difference of the mean vertex positions.
  double ax = 0, ay = 0, bx = 0, by = 0;
  for (size_t k = 0; k < count; ++k) {
    double x = img.vertices[k].x * s, y = img.vertices[k].y * s;
    RotatePointAboutCentre(x, y, c, sn, cx, cy);
    bx += x / static_cast<double>(count);
    by += y / static_cast<double>(count);
    ax += ref.vertices[k].x / static_cast<double>(count);
    ay += ref.vertices[k].y / static_cast<double>(count);
  }
  const double ex = ax - bx, ey = ay - by;
  out->deviationSum = match.deviationSum;
  out->scale = s;
  out->theta = theta;
  // The remaining shift (ex, ey) is turned by theta, the image angle minus the reference angle,
  // which expresses it along the image's axes. At 90 degrees a shift of (10, 0) is stored as (0,
  // 10).
  out->dx = ex * c - ey * sn;
  out->dy = ex * sn + ey * c;
  out->valid = 1;
  return true;
}

int Align2::VerifyTransform(const ALIGN_TRANSFORM& transform, const ALIGN_REFERENCE_VIEW& reference,
                            const ExtractedStarList& imageStars, double cx, double cy, double* medianResidual) const {
  ValueList distances;
  for (const EXTRACTED_STAR& star : imageStars) {
    double qx = 0, qy = 0;
    MapPointToReference(transform, star.x, star.y, cx, cy, &qx, &qy);
    // The negated form also rejects NaN, and the limit keeps the casts to int below within range.
    if (!(std::abs(qx) < 1e9 && std::abs(qy) < 1e9)) continue;
    int fx = 0, fy = 0;
    if (!FindMarkedPixel(reference.starMap, reference.width, reference.height, static_cast<int>(qx),
                         static_cast<int>(qy), &fx, &fy, kMarkRadius)) {
      continue;
    }
    const auto [rx, ry] = ReferenceStarAt(reference, fx, fy);
    distances.push_back(std::hypot(qx - rx, qy - ry));
  }
  double median = 0;
  ListMedian(distances, &median);
  if (medianResidual != nullptr) *medianResidual = median;
  return static_cast<int>(distances.size());
}

bool Align2::SelectBestMatch(const std::vector<POLYGON_MATCH>& matches, const ExtractedStarList& imageStars,
                             const ALIGN_REFERENCE_VIEW& reference, double cx, double cy, ALIGN_TRANSFORM* out) const {
  *out = ALIGN_TRANSFORM{};
  std::vector<ALIGN_TRANSFORM> fitted;
  for (const POLYGON_MATCH& match : matches) {
    ALIGN_TRANSFORM t;
    if (FitMatchTransform(match, &t, cx, cy)) fitted.push_back(t);
  }
  if (fitted.empty()) return false;
  // Candidates with equal sums keep their order, so the cut at 21 gives the same set for the same
  // input.
  std::stable_sort(fitted.begin(), fitted.end(),
                   [](const ALIGN_TRANSFORM& a, const ALIGN_TRANSFORM& b) { return a.deviationSum < b.deviationSum; });
  const ALIGN_TRANSFORM* best = nullptr;
  int bestCount = 0;
  double bestResidual = 1e9;
  const size_t verified = std::min(fitted.size(), static_cast<size_t>(kVerifiedCandidates));
  for (size_t k = 0; k < verified; ++k) {
    double residual = 0;
    const int count = VerifyTransform(fitted[k], reference, imageStars, cx, cy, &residual);
    const int most = std::max(bestCount, count);
    // Counts closer than 5 percent, but at least 2 stars, are treated as equal and the residual
    // decides. With 100 and 96 stars the tolerance is 5, so the 96 can win on a smaller residual;
    // with fewer than 4 stars any difference in count decides.
    const int tolerance = most < 4 ? 0 : static_cast<int>(std::max(2.0, 0.05 * most));
    const bool better = std::abs(count - bestCount) > tolerance ? count >= bestCount : residual <= bestResidual;
    if (better) {
      best = &fitted[k];
      bestCount = count;
      bestResidual = residual;
    }
  }
  if (best == nullptr) return false;
  // Only the turn and the shift are passed on; scale and deviationSum keep the defaults of
  // ALIGN_TRANSFORM.
  out->theta = best->theta;
  out->dx = best->dx;
  out->dy = best->dy;
  out->valid = 1;
  return true;
}

bool FindMarkedPixel(const uint16_t* map, int width, int height, int x, int y, int* outX, int* outY, int radius) {
  if (map == nullptr) return false;
  auto found = [&](int px, int py) {
    if (!IsMarked(map, width, height, px, py)) return false;
    *outX = px;
    *outY = py;
    return true;
  };
  if (found(x, y)) return true;
  // The four runs share no corner, so ring r tests 8 * r pixels once each (3 + 2 + 2 + 1 for r =
  // 1). Rings count square distance: a mark at (-3, -3) is found before one at (4, 0), though it
  // lies farther away. The outputs are untouched when nothing is found.
  for (int r = 1; r <= radius; ++r) {
    for (int i = -r; i <= r; ++i) if (found(x + i, y - r)) return true;
    for (int j = -r + 1; j <= r; ++j) if (found(x + r, y + j)) return true;
    for (int i = r - 1; i >= -r; --i) if (found(x + i, y + r)) return true;
    for (int j = r - 1; j > -r; --j) if (found(x - r, y + j)) return true;
  }
  return false;
}

void RefinePeak(const uint16_t* pixels, int width, int height, int x, int y, double* outX, double* outY) {
  FitPeak5x5(pixels, width, height, x, y, outX, outY);
  STAR_MEASUREMENT measurement{};
  bool fitted = false;
  // The box is placed on the whole pixel of the centroid, not on (x, y), so it follows the star if
  // the first step moved. The return value alone decides; the fitted flag is not consulted.
  if (MeasureStarInBox(pixels, width, height, static_cast<int>(*outX), static_cast<int>(*outY), 7, &measurement,
                       &fitted) > 0) {
    *outX = measurement.x;
    *outY = measurement.y;
  }
}
