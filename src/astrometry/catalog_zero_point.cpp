// The photometric zero point of a plate-solved image from the star catalogue.
#include "astrometry/catalog_zero_point.h"

#include <random>

#include "astrometry/catalog_star_list.h"
#include "astrometry/catalog_star_offsets.h"
#include "astrometry/ref_star_entry.h"
#include "astrometry/star_catalog.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

// Feeds the star catalogue to the image's own zero-point computation. The photometric stars are
// copied into a local list, because shuffling reorders the records themselves, and the image then
// asks for magnitudes and positions by index through two callbacks. Without a loaded catalogue the
// star count is 0, and ComputeZeroPoint still runs and decides the result.
bool ComputeCatalogZeroPoint(CImgData* image, const StarCatalog* catalog, int band, int centroidRadius,
                             double* zeroPoint, double* scatter, std::string* error) {
  ZERO_POINT_STARS stars;
  CatalogStarList list;
  stars.catalogLoaded = catalog != nullptr && catalog->HasStars();
  if (stars.catalogLoaded) {
    for (const CATALOG_STAR* star : catalog->GetPhotometricStars()) list.push_back(*star);
    // The same order on every call, so repeated measurements agree.
    std::mt19937 generator;
    ShuffleCatalogStarList(list, 0, generator);
  }
  stars.count = static_cast<int>(list.size());
  // Serves as the search threshold; it is still 0 when the image has no pixels, but then the
  // position callback fails anyway.
  double background = 0;
  if (image->GetPixels() != nullptr) {
    SampleBackgroundMedian(image->GetPixels(), image->GetWidth(), image->GetHeight(), &background);
  }
  // Both callbacks refer to locals of this function, so they must not be kept after it returns.
  stars.magnitude = [&](int i) { return StarCatalog::GetStarMagnitude(list[static_cast<size_t>(i)], band); };
  stars.locate = [&](int i, double* x, double* y) {
    REF_STAR_ENTRY entry;
    entry.ra = list[static_cast<size_t>(i)].ra;
    entry.dec = list[static_cast<size_t>(i)].dec;
    return RefineCatalogStarPosition(*image, &entry, centroidRadius, image->GetPixels(), x, y, background,
                                     *image->GetWCS());
  };
  return image->ComputeZeroPoint(stars, zeroPoint, scatter, error);
}
