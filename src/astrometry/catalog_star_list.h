// Helpers over lists of catalogue stars: look-ups by position and flag, copies, selection,
// trimming and shuffling.
#pragma once

#include <cstdint>
#include <random>

#include "astrometry/catalog_star.h"

// A zeroed record as the loaders create it: empty names, reserved1 = -1.
CATALOG_STAR MakeCatalogStar();

// The star closest to (ra, dec) among those within 5 x radius arcseconds of it (the first wins
// ties); null when none.
CATALOG_STAR* FindNearestCatalogStar(const CatalogStarRefs& list, double ra, double dec, double radiusArcsec);

// The number of stars for which (flags & mask) != 0 equals wanted, and the first of them.
int CountStarsByFlag(const CatalogStarRefs& list, uint16_t mask, bool wanted);
CATALOG_STAR* FindStarByFlag(const CatalogStarRefs& list, uint16_t mask, bool wanted);
// Replaces destination by pointers to the source records whose flags share a bit with mask.
void SelectStarsByFlag(CatalogStarList& source, CatalogStarRefs& destination, uint16_t mask);

// Replaces destination by copies of the source records, in order.
void CopyCatalogStarList(const CatalogStarList& source, CatalogStarList& destination);
// Removes records from the end until at most max(n, 0) remain.
void TrimCatalogStarList(CatalogStarList& list, int n);
// Shuffles the records with the caller's generator: seed mode 0 seeds it with 1000 (the same
// order every time), 1 with the time of day, any other mode keeps its state. Record i swaps with
// one of 0 ... i - 1, so no record stays where it was.
void ShuffleCatalogStarList(CatalogStarList& list, int seedMode, std::mt19937& generator);
