// Comparison stars of a measurement: the catalogue stars round a sky position that lie well inside
// the image, centred on their pixels; the automatic choice of up to seven stars of the target's
// brightness; and the measurement of the user's active comparison stars. Every call works on its
// own copies of the catalogue records, so measurements may run on several threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "astrometry/settings_starcatalog.h"
#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"

class CImgData;

// Flag bits of CATALOG_STAR::flags that the comparison-star tools set.
constexpr uint16_t CATALOG_STAR_CHECK_STAR = 0x0080;     // listed, but takes no part in the calibration
constexpr uint16_t CATALOG_STAR_MEASURED_HERE = 0x0100;  // already measured on the current image

// The most stars CollectCatalogStarsNear keeps, and the most comparison stars chosen automatically.
constexpr int kCatalogStarsNearMax = 151;
constexpr int kAutoCompStarsMax = 7;
// Stars closer than this many pixels to an edge are never used.
constexpr int kCompStarBorder = 15;
// Search radii of the local astrometric fit and of the automatic selection, arcseconds.
constexpr double kAstrometryStarRadius = 900;
constexpr double kCompStarRadius = 3600;

// A catalogue star as one measurement sees it: a copy of the record and the working values.
struct COMP_STAR {
  CATALOG_STAR star{};
  double separation = 0;     // arcseconds from the target
  int32_t px = 0, py = 0;    // whole pixel (index) of the star
  double cx = 0, cy = 0;     // centroid, pixel-centre convention (pixel i spans [i, i + 1))
  double flux = 0;           // aperture flux; 1 marks a failed measurement
  double fluxDifference = 0; // |flux - target flux|
};
using CompStarList = std::vector<COMP_STAR>;

// Pixel bounds of the stars used: minimum x, minimum y, maximum x, maximum y.
struct STAR_REGION {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// What measuring a star through an aperture reads.
struct COMP_STAR_APERTURE {
  APERTURE_SETTINGS aperture{};
  OBSERVATORY_INFO observatory{};
  SETTINGS_SKY_BKGND sky{};
};

// The stars of `stars` within radiusArcsec of (ra, dec), at least 0.5 arcseconds from it, whose
// pixel lies inside the region less a 15-pixel border, nearest first, each climbed to its peak
// and centred by the 7-pixel box fit; stars whose fit does not converge are skipped. At most 151.
// `pixels` has the reference image's size; the reference gives the plate solution.
int CollectCatalogStarsNear(const uint16_t* pixels, const CImgData& reference, const STAR_REGION& region, double ra,
                            double dec, double radiusArcsec, const CatalogStarRefs& stars, CompStarList* out);

// Minimum number of candidates and required number of comparison stars of the automatic
// selection under the star-catalogue settings.
void CompStarCounts(const SETTINGS_STARCATALOG& settings, int* minimum, int* required);

// Chooses up to seven stars of `photometric` within 3600 arcseconds whose comparison-star
// aperture flux is closest to the target's. False, with a status line, when fewer candidates
// than the minimum or fewer chosen stars than required were found; `out` is cleared first.
bool PerformCompStarAutoSelect(const uint16_t* pixels, const CImgData& reference, const STAR_REGION& region,
                               double ra, double dec, const CatalogStarRefs& photometric,
                               const SETTINGS_STARCATALOG& settings, const COMP_STAR_APERTURE& aperture,
                               const APERTURE_RESULT& target, CompStarList* out);

// Measures the active comparison stars in order: a star marked as measured here is taken as it
// is; others are projected (and left out when outside the image), centred and measured with the
// comparison-star aperture. `out` is cleared first.
void MeasureActiveCompStars(const uint16_t* pixels, const CImgData& reference, const COMP_STAR_APERTURE& aperture,
                            const CompStarList& active, CompStarList* out);

// The whole pixel of a sky position: its 0-based centre coordinates + 0.5, truncated; false
// without a plate solution.
bool CompStarPixelOf(const CImgData& reference, double ra, double dec, double* x0, double* y0, int* px, int* py);
