// Star triangles of the star-polygon matcher: building one from three stars, the shape key that
// files it, candidate matches and the rigid transform a match yields.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "astrometry/extracted_star.h"

// A polygon: vertex 0 starts the longest side, vertices follow in increasing polar angle about
// the centroid; each vertex's links (previous, next) index this polygon's own vertices.
struct STAR_POLYGON {
  std::vector<EXTRACTED_STAR> vertices;
  double perimeter = 0;
  double cx = 0, cy = 0;  // centroid
};

using PolygonList = std::vector<std::unique_ptr<STAR_POLYGON>>;

struct POLYGON_MATCH {
  const STAR_POLYGON* reference = nullptr;
  const STAR_POLYGON* image = nullptr;
  double scale = 0;         // mean of the reference-to-image side ratios
  double deviationSum = 0;  // percent deviations of the side ratios from the first one
};

// Carries an image point P to the reference point Q = c + R(-theta)(P + (dx, dy) - c).
struct ALIGN_TRANSFORM {
  double deviationSum = 0;
  double scale = 0;
  double theta = 0;  // radians
  double dx = 0, dy = 0;
  uint8_t valid = 0;
};

// Buckets of filed polygons by key, in filing order; buckets exist only once filled.
using PolygonIndex = std::unordered_map<int32_t, std::vector<const STAR_POLYGON*>>;

constexpr int32_t kPolygonBuckets = 15000000;

// Builds the triangle of stars[i], stars[j], stars[k] and appends it when its longest side lies
// within [minSide, maxSide]. Writes the links, angles and side lengths into the three stars.
void MakePolygon(ExtractedStarList& stars, int i, int j, int k, PolygonList& out, int vertexCount, int minSide,
                 int maxSide);
// Bucket of a polygon from perimeter, longest-side share and second-to-longest ratio; -1 when
// any part lies outside its range (flat triangles, perimeters of 50,000 pixels or more).
int32_t PolygonKey(const STAR_POLYGON& polygon);
// Rotates (x, y) about (cx, cy) by R(-phi), phi given by its cosine and sine.
void RotatePointAboutCentre(double& x, double& y, double cosine, double sine, double cx, double cy);
// Q = c + R(-theta)(P + (dx, dy) - c).
void MapPointToReference(const ALIGN_TRANSFORM& t, double px, double py, double cx, double cy, double* qx,
                         double* qy);
