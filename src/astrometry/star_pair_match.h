// Matching measured stars to catalogue stars by star-pair distances: every image pair whose length
// fits a catalogue pair proposes a similarity transform, the one that brings most other stars
// onto catalogue stars wins, and a polynomial of the requested order is then fitted to all
// matches together with a photometric zero point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "astrometry/plate_poly.h"

struct PLATE_MATCH_PARAMS {
  double tangentRa, tangentDec;  // degrees
  double reserved;
  double scaleTolerance;     // squared length ratio allowed between pairs (1.21 = ±10 %)
  double matchTolerance;     // arcseconds
  double rotationTolerance;  // 0 = no rotation test
  double expectedRotation;   // radians
};

struct MATCH_IMAGE_STAR {
  double x, y;   // image position times the pixel scale, arcseconds
  int64_t flux;  // <= 0: none
  int64_t reserved;
};

struct MATCH_CATALOG_STAR {
  double ra, dec;  // degrees
  double reserved0;
  int32_t reserved1;
  int16_t magnitude;  // hundredths
  int8_t band;        // 0 = any band
};

static_assert(std::is_trivially_copyable_v<MATCH_IMAGE_STAR> && sizeof(MATCH_IMAGE_STAR) == 32);
static_assert(offsetof(MATCH_CATALOG_STAR, magnitude) == 28 && offsetof(MATCH_CATALOG_STAR, band) == 30);
static_assert(sizeof(PLATE_MATCH_PARAMS) == 56);

struct STAR_MATCH_RMS {
  double xi = 0, eta = 0, total = 0;  // arcseconds; 0 when nothing matched
};

// Matches the first pairStars image stars in pairs against the catalogue and refines the solution
// up to its requested order (solution->order) with all image stars. Returns the number of stars
// matched in the last refinement pass, or for order 0 the score of the best pair (2 + the stars
// it matched); 0 when no pair fits (the solution then has zero coefficients and the tangent point
// of the parameters, and the rms values are 0); -1 when memory runs out.
int MatchStarPairs(const MATCH_IMAGE_STAR* imageStars, int imageCount, PLATE_POLY_SOLUTION* solution,
                   const PLATE_MATCH_PARAMS& params, int pairStars, const MATCH_CATALOG_STAR* catalogue,
                   int catalogCount, int bandKey, STAR_MATCH_RMS* rms);
