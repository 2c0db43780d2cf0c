// The bands each catalogue kind offers: band codes by band index, which of the star's band values
// a band index selects, and the epoch of each kind's positions.
#pragma once

#include <cstdint>
#include <vector>

struct SETTINGS_STARCATALOG;
struct CATALOG_STAR;

// The band codes a kind offers, by band index; empty for an unknown kind.
const std::vector<int>& CatalogKindBands(int kind);
// The band index a kind starts with: 0 (G) for the two Gaia kinds, 1 for the others.
int DefaultCatalogBandIndex(int kind);
// The band code (100 ... 111) of band index n of a kind; -1 for an index the kind lacks. Kind 4
// offers RP and BP (indices 1 and 2) only while edr3Colours is set, else G for every index.
int CatalogBandCodeForIndex(int kind, int bandIndex, bool edr3Colours);
// True when the band code is one the kind offers (kind 4: G, RP and BP).
bool IsCatalogBandValid(int kind, int bandCode);
// The slot of CATALOG_STAR::bandMag that holds a band code; -1 for an unknown code.
int CatalogSlotForBandCode(int bandCode);
// The band value (bands[0 ... 10] = slots 1 ... 11) that band index n of a kind selects; 0 when
// the kind lacks the index.
double SelectCatalogMagnitude(int kind, int bandIndex, const double bands[11]);
// 100 + kind for kinds 0 ... 5, else -1.
int GetCatalogCode(const SETTINGS_STARCATALOG& settings);
// UTC seconds since 1970 of the epoch of the kind's positions; false for an unknown kind.
bool CatalogEpochForKind(int kind, bool online, int64_t* seconds);
// (B - V) and (V - R) in magnitudes; 1000 when either band is missing.
double CatalogStarColorBV(const CATALOG_STAR& star);
double CatalogStarColorVR(const CATALOG_STAR& star);
