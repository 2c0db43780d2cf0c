// Catalogue star list helpers.
#include "astrometry/catalog_star_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/astro_math.h"

// Creates blank star records and searches, filters, trims and shuffles lists of them. The pointer
// lists do not own their records: pointers gathered by SelectStarsByFlag dangle once the owning
// list reallocates or drops the record, and after a shuffle they point at whichever star now
// occupies that slot.
CATALOG_STAR MakeCatalogStar() {
  CATALOG_STAR star;
  std::memset(&star, 0, sizeof star);
  star.reserved1 = -1;
  return star;
}

CATALOG_STAR* FindNearestCatalogStar(const CatalogStarRefs& list, double ra, double dec, double radiusArcsec) {
  CATALOG_STAR* best = nullptr;
  double bestDistance = 0;
  // The limit itself still counts as inside: a radius of 2 admits a star exactly 10 arcseconds
  // away.
  const double limit = 5.0 * radiusArcsec;
  for (CATALOG_STAR* star : list) {
    const double distance = AngularSeparation(ra, dec, star->ra, star->dec);
    if (distance > limit) continue;
    if (best == nullptr || distance < bestDistance) {
      best = star;
      bestDistance = distance;
    }
  }
  return best;
}

int CountStarsByFlag(const CatalogStarRefs& list, uint16_t mask, bool wanted) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [&](const CATALOG_STAR* s) { return ((s->flags & mask) != 0) == wanted; }));
}

CATALOG_STAR* FindStarByFlag(const CatalogStarRefs& list, uint16_t mask, bool wanted) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const CATALOG_STAR* s) { return ((s->flags & mask) != 0) == wanted; });
  return it == list.end() ? nullptr : *it;
}

void SelectStarsByFlag(CatalogStarList& source, CatalogStarRefs& destination, uint16_t mask) {
  destination.clear();
  for (CATALOG_STAR& star : source) {
    if ((star.flags & mask) != 0) destination.push_back(&star);
  }
}

void CopyCatalogStarList(const CatalogStarList& source, CatalogStarList& destination) { destination = source; }

void TrimCatalogStarList(CatalogStarList& list, int n) {
  const size_t keep = static_cast<size_t>(std::max(n, 0));
  if (list.size() > keep) list.resize(keep);
}

void ShuffleCatalogStarList(CatalogStarList& list, int seedMode, std::mt19937& generator) {
  // Without this return, size() - 1 below would wrap round to a huge index.
  if (list.empty()) return;
  if (seedMode == 0) {
    generator.seed(1000);
  } else if (seedMode == 1) {
    // The seed is the second of the UTC day, 0 to 86399, so two calls within one second start from
    // the same state.
    generator.seed(static_cast<unsigned>(std::time(nullptr) % 86400));
  }
  for (size_t i = list.size() - 1; i >= 1; --i) {
    // i is at least 1, so the modulo never divides by zero; a single record skips the loop and
    // stays put.
    const size_t j = static_cast<size_t>(generator()) % i;
    std::swap(list[i], list[j]);
  }
}
