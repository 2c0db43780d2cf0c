// Flood fill and scan of the Z.A.Z.O. streak image.
#include "tracking/fast_streak_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astrometry/star_shape.h"

namespace {

constexpr int kFastZeroBoxHalf = 7;  // 15 x 15 box
constexpr int kFastEdgeMin = 20;     // images this small or smaller hold no objects

}  // namespace

double FastDensityLimit(const FAST_SEARCH_PARAMS& params) {
  return params.maxDensity * (double(params.width) * double(params.height) / kFastDensityArea);
}

void SetFastObjectEndPoints(FAST_OBJECT& object) {
  const int xExtent = object.maxX - object.minX;
  const int yExtent = object.maxY - object.minY;
  if (xExtent < yExtent) {
    object.x1 = object.xAtMinY;
    object.y1 = object.minY;
    object.x2 = object.xAtMaxY;
    object.y2 = object.maxY;
  } else {
    object.x1 = object.minX;
    object.y1 = object.yAtMinX;
    object.x2 = object.maxX;
    object.y2 = object.yAtMaxX;
  }
  object.length = std::sqrt(double(xExtent) * xExtent + double(yExtent) * yExtent);
  object.x = (object.x1 + object.x2) / 2.0;
  object.y = (object.y1 + object.y2) / 2.0;
}

bool FastBoxTouchesZero(const uint16_t* pixels, int width, int height, int x, int y) {
  const int y0 = std::max(0, y - kFastZeroBoxHalf), y1 = std::min(height - 1, y + kFastZeroBoxHalf);
  const int x0 = std::max(0, x - kFastZeroBoxHalf), x1 = std::min(width - 1, x + kFastZeroBoxHalf);
  for (int yy = y0; yy <= y1; ++yy) {
    const uint16_t* row = pixels + size_t(yy) * size_t(width);
    for (int xx = x0; xx <= x1; ++xx)
      if (row[xx] == 0) return true;
  }
  return false;
}

namespace {

// The span of the partner coordinate along one extreme line of an object (its leftmost column,
// say). The end point is taken at the span's middle: a streak widened by the 7 x 7 window sums
// ends in an edge several pixels long, and any single pixel of that edge would move the centre
// across the streak by up to half its width, which turns the direction of a near-horizontal or
// near-vertical mover by degrees from one image to the next.
struct FastEdgeSpan {
  int lo = 0, hi = 0;
  void Start(int v) { lo = hi = v; }
  void Add(int v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  int Middle() const { return lo + (hi - lo) / 2; }
};

}  // namespace

double FastStreakScan::Fill(const uint16_t* streak, int width, int height, uint8_t* visited, int x,
                            int y, int threshold, FAST_OBJECT& object) {
  double sum = 0.0;
  FastEdgeSpan atMinX, atMaxX, atMinY, atMaxY;
  m_stack.clear();
  m_stack.push_back({x, y});
  while (!m_stack.empty()) {
    const Position p = m_stack.back();
    m_stack.pop_back();
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
    const size_t at = size_t(p.y) * size_t(width) + size_t(p.x);
    if (visited[at]) continue;
    visited[at] = 1;
    if (streak[at] < threshold) continue;
    ++object.pixelCount;
    sum += streak[at];
    if (!object.started) {
      object.started = 1;
      object.minX = object.maxX = p.x;
      object.minY = object.maxY = p.y;
      atMinX.Start(p.y);
      atMaxX.Start(p.y);
      atMinY.Start(p.x);
      atMaxY.Start(p.x);
    } else {
      if (p.x < object.minX) object.minX = p.x, atMinX.Start(p.y);
      else if (p.x == object.minX) atMinX.Add(p.y);
      if (p.x > object.maxX) object.maxX = p.x, atMaxX.Start(p.y);
      else if (p.x == object.maxX) atMaxX.Add(p.y);
      if (p.y < object.minY) object.minY = p.y, atMinY.Start(p.x);
      else if (p.y == object.minY) atMinY.Add(p.x);
      if (p.y > object.maxY) object.maxY = p.y, atMaxY.Start(p.x);
      else if (p.y == object.maxY) atMaxY.Add(p.x);
    }
    // The stack is last-in first-out: push in reverse so that the neighbours are taken in the
    // order (x, y-1), (x+1, y), (x, y+1), (x-1, y), then the diagonals.
    m_stack.push_back({p.x - 1, p.y - 1});
    m_stack.push_back({p.x - 1, p.y + 1});
    m_stack.push_back({p.x + 1, p.y + 1});
    m_stack.push_back({p.x + 1, p.y - 1});
    m_stack.push_back({p.x - 1, p.y});
    m_stack.push_back({p.x, p.y + 1});
    m_stack.push_back({p.x + 1, p.y});
    m_stack.push_back({p.x, p.y - 1});
  }
  if (object.started) {
    object.yAtMinX = atMinX.Middle();
    object.yAtMaxX = atMaxX.Middle();
    object.xAtMinY = atMinY.Middle();
    object.xAtMaxY = atMaxY.Middle();
  }
  return sum;
}

void FastStreakScan::Scan(FAST_SEARCH_PARAMS& params, const uint16_t* streak,
                          const uint16_t* pixels, FastObjectList& list) {
  const int w = params.width, h = params.height;
  if (w <= kFastEdgeMin || h <= kFastEdgeMin) return;
  params.visited.assign(size_t(w) * size_t(h), 0);
  FAST_OBJECT object;
  for (int y = kFastScanMargin; y <= h - 1 - kFastScanMargin; ++y) {
    for (int x = kFastScanMargin; x <= w - 1 - kFastScanMargin; ++x) {
      const size_t at = size_t(y) * size_t(w) + size_t(x);
      if (streak[at] == 0 || params.visited[at]) continue;
      if (FastBoxTouchesZero(pixels, w, h, x, y)) continue;
      std::memset(&object, 0, sizeof object);
      const double sum = Fill(streak, w, h, params.visited.data(), x, y, 1, object);
      if (object.pixelCount < params.minPixelCount) continue;
      object.strength = sum / object.pixelCount;
      if (object.strength < params.minStreakMean) continue;
      SetFastObjectEndPoints(object);
      const int cx = int(object.x), cy = int(object.y);
      if (FastBoxTouchesZero(pixels, w, h, cx, cy)) continue;
      if (object.x < kFastScanMargin || object.x >= w - kFastScanMargin ||
          object.y < kFastScanMargin || object.y >= h - kFastScanMargin)
        continue;
      object.eccentricity = MeasureStarEccentricity(streak, w, h, cx, cy, 1.0).eccentricity;
      FAST_OBJECT* kept = params.NewObject();
      *kept = object;
      list.push_back(kept);
    }
  }
}

namespace {

bool FastEndsMeet(int xa, int ya, int xb, int yb, double limit) {
  return std::hypot(double(xa - xb), double(ya - yb)) <= limit;
}

// A's extreme points from the end points of A and B, A's end point 1 first.
void SetFastExtremesFromEnds(FAST_OBJECT& a, const FAST_OBJECT& b) {
  const int xs[4] = {a.x1, a.x2, b.x1, b.x2};
  const int ys[4] = {a.y1, a.y2, b.y1, b.y2};
  a.minX = a.maxX = xs[0];
  a.yAtMinX = a.yAtMaxX = ys[0];
  a.minY = a.maxY = ys[0];
  a.xAtMinY = a.xAtMaxY = xs[0];
  for (int i = 1; i < 4; ++i) {
    if (xs[i] < a.minX) a.minX = xs[i], a.yAtMinX = ys[i];
    if (xs[i] > a.maxX) a.maxX = xs[i], a.yAtMaxX = ys[i];
    if (ys[i] < a.minY) a.minY = ys[i], a.xAtMinY = xs[i];
    if (ys[i] > a.maxY) a.maxY = ys[i], a.xAtMaxY = xs[i];
  }
}

}  // namespace

void JoinFastPieces(const FAST_SEARCH_PARAMS& params, const uint16_t* pixels, FastObjectList& list) {
  const int w = params.width, h = params.height;
  for (FAST_OBJECT* a : list) {
    for (FAST_OBJECT* b : list) {
      if (a == b || a->joinedAway || b->joinedAway) continue;
      if (!FastEndsMeet(a->x1, a->y1, b->x2, b->y2, params.joinDistance) &&
          !FastEndsMeet(a->x2, a->y2, b->x1, b->y1, params.joinDistance))
        continue;
      SetFastExtremesFromEnds(*a, *b);
      SetFastObjectEndPoints(*a);
      if (FastBoxTouchesZero(pixels, w, h, int(a->x), int(a->y)) || a->x < kFastScanMargin ||
          a->x >= w - kFastScanMargin || a->y < kFastScanMargin || a->y >= h - kFastScanMargin) {
        a->joinedAway = b->joinedAway = 1;
        continue;
      }
      if (a->joinCount == 0) {
        a->joinCount = 2;
        a->joinStrengthSum = a->strength + b->strength;
      } else {
        a->joinCount += 1;
        a->joinStrengthSum += b->strength;
      }
      a->pixelCount += b->pixelCount;
      a->strength = a->joinStrengthSum / a->joinCount;
      b->joinedAway = 1;
    }
  }
  std::erase_if(list, [](const FAST_OBJECT* o) { return o->joinedAway != 0; });
}

void ScanFastStreaksWithinDensity(FAST_SEARCH_PARAMS& params, FastStreakScan& scan,
                                  const std::function<const uint16_t*(float)>& streakAt,
                                  const uint16_t* pixels, FastObjectList& list) {
  const double limit = FastDensityLimit(params);
  double sigma = params.initialSigma;
  for (int attempt = 0; attempt < kFastDensityTries; ++attempt) {
    const size_t stored = params.objectStore.size();
    list.clear();
    const uint16_t* streak = streakAt(float(sigma));
    if (streak == nullptr) return;  // no streak image could be made: nothing to find
    scan.Scan(params, streak, pixels, list);
    if (double(list.size()) <= limit) return;
    // Too dense: the objects of this scan were all new, so they leave the store again.
    list.clear();
    params.objectStore.resize(stored);
    sigma += kFastSigmaStep;
  }
}

bool IsFastObjectCompact(const FAST_OBJECT& object) {
  return object.length < 20.0 && (object.pixelCount < 50 || object.eccentricity < 0.6);
}
