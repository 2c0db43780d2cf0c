// The shape of a star: the eccentricity of the cloud of its pixels at or above a level, from
// their second moments. Images are row-major 16-bit pixels; (x, y) is an integer pixel index.
#pragma once

#include <cstdint>

// Status of STAR_ECCENTRICITY.
constexpr int STAR_SHAPE_OK = 0;
constexpr int STAR_SHAPE_TOO_MANY_PIXELS = 1;  // more than 287 pixels reach the level
constexpr int STAR_SHAPE_NO_PIXELS = 2;        // no pixel reaches the level

struct STAR_ECCENTRICITY {
  int status;
  double eccentricity;  // 0 round ... towards 1 elongated; -1 unless status is STAR_SHAPE_OK
};

// Over the 19 x 19 window round (x, y), every in-image pixel >= level counts as one unweighted
// point; eccentricity = sqrt(1 - l1 / l2) of the eigenvalues l1 <= l2 of the points' covariance.
STAR_ECCENTRICITY MeasureStarEccentricity(const uint16_t* pixels, int width, int height, int x, int y,
                                          double level);
