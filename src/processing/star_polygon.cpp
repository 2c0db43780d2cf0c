// Star triangles: construction, key and point mapping.
#include "processing/star_polygon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "processing/align_star_fields.h"

// Turns three stars into a triangle that starts at its longest side, gives it an integer key that
// groups triangles of similar size and shape, and carries points through a match's transform.
// MakePolygon writes angles and side lengths into the given stars and copies them into the
// polygon; PolygonKey reads the lengths of the first two vertices, so it relies on that vertex
// order. The mapping functions keep no state and do not touch the polygons.
void MakePolygon(ExtractedStarList& stars, int i, int j, int k, PolygonList& out, int vertexCount, int minSide,
                 int maxSide) {
  std::array<EXTRACTED_STAR*, 3> p = {&stars[static_cast<size_t>(i)], &stars[static_cast<size_t>(j)],
                                      &stars[static_cast<size_t>(k)]};
  const double cx = (p[0]->x + p[1]->x + p[2]->x) / 3.0, cy = (p[0]->y + p[1]->y + p[2]->y) / 3.0;
  for (EXTRACTED_STAR* s : p) align_star::PolarAngle(*s) = std::atan2(s->y - cy, s->x - cx);
  std::stable_sort(p.begin(), p.end(), [](EXTRACTED_STAR* a, EXTRACTED_STAR* b) {
    return align_star::PolarAngle(*a) < align_star::PolarAngle(*b);
  });
  for (int v = 0; v < 3; ++v) {
    EXTRACTED_STAR& s = *p[static_cast<size_t>(v)];
    const EXTRACTED_STAR& next = *p[static_cast<size_t>((v + 1) % 3)];
    const EXTRACTED_STAR& prev = *p[static_cast<size_t>((v + 2) % 3)];
    align_star::DistNext(s) = std::hypot(next.x - s.x, next.y - s.y);
    align_star::DistPrev(s) = std::hypot(prev.x - s.x, prev.y - s.y);
  }
  const double d0 = align_star::DistNext(*p[0]), d1 = align_star::DistNext(*p[1]), d2 = align_star::DistNext(*p[2]);
  // On equal sides the earlier vertex in angle order wins.
  const int start = (d0 >= d1 && d0 >= d2) ? 0 : (d1 >= d0 && d1 >= d2) ? 1 : 2;
  const double longest = align_star::DistNext(*p[static_cast<size_t>(start)]);
  if (longest > maxSide || longest < minSide) return;
  auto polygon = std::make_unique<STAR_POLYGON>();
  for (int v = 0; v < vertexCount && v < 3; ++v) {
    // Copied only after the lengths are written, because the shared star is overwritten by the
    // next triangle that uses it.
    EXTRACTED_STAR copy = *p[static_cast<size_t>((start + v) % 3)];
    align_star::NextVertex(copy) = (v + 1) % 3;
    align_star::PrevVertex(copy) = (v + 2) % 3;
    polygon->perimeter += align_star::DistNext(copy);
    polygon->vertices.push_back(copy);
  }
  polygon->cx = cx;
  polygon->cy = cy;
  out.push_back(std::move(polygon));
}

// The ranges of the three parts keep the key between 0 and 14,999,999, just below kPolygonBuckets.
// With perimeter 120, longest side 50 and following side 40, b = 12, d = 41 and e = 80, so the key
// is 12 + 5000 x 21 + 150000 x 80 = 12,105,012.
int32_t PolygonKey(const STAR_POLYGON& polygon) {
  if (polygon.vertices.size() < 2 || !(polygon.perimeter > 0)) return -1;
  const double p = polygon.perimeter, l = align_star::DistNext(polygon.vertices[0]),
               s = align_star::DistNext(polygon.vertices[1]);
  const double b = std::trunc(p / 10);
  if (!(b >= 0 && b <= 4999)) return -1;
  const double d = std::trunc(l / p * 100);
  if (!(d >= 20 && d <= 49)) return -1;
  if (!(l > 0)) return -1;
  const double e = std::trunc(s / l * 100);
  if (!(e >= 0 && e <= 99)) return -1;
  return static_cast<int32_t>(b) + 5000 * (static_cast<int32_t>(d) - 20) + 150000 * static_cast<int32_t>(e);
}

void RotatePointAboutCentre(double& x, double& y, double cosine, double sine, double cx, double cy) {
  // Both offsets are taken before x is written, since the new y needs the old x.
  const double u = x - cx, v = y - cy;
  x = cx + u * cosine + v * sine;
  y = cy - u * sine + v * cosine;
}

void MapPointToReference(const ALIGN_TRANSFORM& t, double px, double py, double cx, double cy, double* qx,
                         double* qy) {
  // The shift comes before the rotation and is therefore rotated too; swapping the two steps would
  // in general give another point.
  double x = px + t.dx, y = py + t.dy;
  RotatePointAboutCentre(x, y, std::cos(t.theta), std::sin(t.theta), cx, cy);
  *qx = x;
  *qy = y;
}
