// The star-polygon aligner: matches triangles of bright stars of each image against those of the
// reference image and resamples the image onto the reference. This header holds its fixed
// parameters and the matching steps.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "astrometry/extracted_star.h"
#include "processing/star_polygon.h"

// What verification reads of the reference: its pixels, its star map (nonzero at each bright
// star) and the cache of refined star positions, one (x, y) per 8 x 8 block, (0, 0) empty.
struct ALIGN_REFERENCE_VIEW {
  const uint16_t* pixels = nullptr;
  const uint16_t* starMap = nullptr;
  int width = 0, height = 0;
  std::vector<std::pair<double, double>>* cache = nullptr;
  std::mutex* cacheLock = nullptr;  // null: no locking (one thread)
};

class Align2 {
 public:
  double maxVertexDistance = 2.0;
  double maxSideRatioDeviation = 0.5;
  double maxPerimeterDifference = 10.0;
  int32_t maxLongestSide = 2000;
  int32_t minLongestSide = 400;
  int32_t vertexCount = 3;
  int32_t starCount = 105;
  int32_t minStars = 3;
  int32_t minPolygons = 3;
  int32_t maxPolygons = 75000;

  // The polygons of every star triple i < j < k, in lexicographic order.
  void GeneratePolygons(ExtractedStarList& stars, PolygonList& out) const;
  // Deletes every s-th polygon (from the first) in passes until at most maxPolygons are left.
  void ThinPolygons(PolygonList& polygons) const;
  void IndexPolygon(PolygonIndex& index, const STAR_POLYGON& polygon) const;
  void FindPolygonMatches(const PolygonIndex& index, const STAR_POLYGON& image, std::vector<POLYGON_MATCH>& out) const;
  void ComparePolygons(const STAR_POLYGON& reference, const STAR_POLYGON& image, std::vector<POLYGON_MATCH>& out) const;
  // Rotation from the median vertex-angle difference, accepted when every rotated vertex lies
  // within maxVertexDistance of its reference vertex; then the translation about (cx, cy).
  bool FitMatchTransform(const POLYGON_MATCH& match, ALIGN_TRANSFORM* out, double cx, double cy) const;
  // Fits every candidate, verifies the 21 with the smallest deviation sums and keeps the one
  // that explains the most image stars (the smaller residual among near-equal counts).
  bool SelectBestMatch(const std::vector<POLYGON_MATCH>& matches, const ExtractedStarList& imageStars,
                       const ALIGN_REFERENCE_VIEW& reference, double cx, double cy, ALIGN_TRANSFORM* out) const;
  // Image stars found on the reference star map after mapping, and the median of their distances
  // to the refined reference positions.
  int VerifyTransform(const ALIGN_TRANSFORM& transform, const ALIGN_REFERENCE_VIEW& reference,
                      const ExtractedStarList& imageStars, double cx, double cy, double* medianResidual) const;
};

// The first nonzero map pixel inside the image at (x, y) or on the square rings of radius 1 to
// `radius` around it (each ring clockwise from its top-left corner).
bool FindMarkedPixel(const uint16_t* map, int width, int height, int x, int y, int* outX, int* outY, int radius);
// 5 x 5 centroid at (x, y), replaced by a 7-pixel box measurement there when that succeeds.
void RefinePeak(const uint16_t* pixels, int width, int height, int x, int y, double* outX, double* outY);
