// The local CMC15, APASS and ATLAS trees of 1-degree tiles: the record steps (magnitudes, range,
// projection into the image) and the tree readers over the image's cells. The CMC15 and APASS
// magnitudes get a small jitter of 0 ... 4 millimagnitudes from the generator the caller gives.
#pragma once

#include <random>
#include <string>

#include "astrometry/local_gaia_edr3.h"
#include "astrometry/local_tile_layout.h"

// The magnitude above which a band counts as having no value.
constexpr double kLocalTileMagnitudeCap = 25.0;

bool AddCMC15Record(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                    const LocalStarSink& sink);
bool AddAPASSRecord(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                    const LocalStarSink& sink);
bool AddATLASRecord(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink);
// Johnson-Cousins B, V, R, I from Sloan g, r, i: linear for -0.5 <= g - r <= 1.5, else quadratic;
// a result above 25 becomes 0.
void DeriveATLASJohnson(double g, double r, double i, double* b, double* v, double* rc, double* ic);

// Every tile of the image's cells; a missing tile fails the load with "Could not open '<path>' for
// reading" in *error, except for APASS, whose tree has holes and skips it.
LocalTreeResult ReadCMC15Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                              const LocalStarSink& sink, std::string* error);
LocalTreeResult ReadAPASSTree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                              const LocalStarSink& sink, std::string* error);
LocalTreeResult ReadATLASTree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                              std::string* error);
