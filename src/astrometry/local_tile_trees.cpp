#include "astrometry/local_tile_trees.h"

#include <functional>
#include <vector>

#include "astrometry/catalog_cells.h"
#include "astrometry/settings_starcatalog.h"

namespace {

// Band slots of LOCAL_CATALOG_STAR::bands.
enum { kSlotB = 0, kSlotV, kSlotR, kSlotI, kSlotG, kSlotSr, kSlotSi, kSlotSz };

// millimagnitudes plus jitter, in magnitudes; a missing or capped value is 0.
double TileMagnitude(int64_t millimag, int jitter) {
  // Zero is tested before the jitter is added; otherwise a missing band with jitter 5 would appear
  // as magnitude 0.005.
  if (millimag == 0) return 0;
  const double value = static_cast<double>(millimag + jitter) / 1000.0;
  // The limits apply after the jitter: 24998 with jitter 4 is 25.002 and becomes 0, and 1 with
  // jitter -4 is -0.003 and also becomes 0.
  return value > kLocalTileMagnitudeCap || value < 0 ? 0 : value;
}

// The B, V, R, I and Sloan r of CMC15 and APASS with one jitter draw v of 0 ... 4, which it returns.
int FillJitteredBands(const LOCAL_TILE_RECORD& record, std::mt19937& jitter, double bands[11]) {
  const int v = static_cast<int>(jitter() % 5);
  bands[kSlotB] = TileMagnitude(record.value[kTileB], v);
  bands[kSlotV] = TileMagnitude(record.value[kTileV], v - 1);
  bands[kSlotR] = TileMagnitude(record.value[kTileR], v + 1);
  bands[kSlotI] = TileMagnitude(record.value[kTileI], 1 - v);
  bands[kSlotSr] = TileMagnitude(record.value[kTileSloanR], -v);
  return v;
}

// Range test, projection and the hand-over shared by the record steps.
bool HandOverTileStar(const LOCAL_TILE_RECORD& record, const LOCAL_TILE_LAYOUT& layout, int kind, double testMag,
                      double fallback, const double bands[11], const LOCAL_CATALOG_QUERY& query,
                      const LocalStarSink& sink) {
  // The tested magnitude includes any jitter, so a star close to a limit can fall on either side
  // from load to load. A missing one counts as 0 and passes only when the range includes 0.
  if (testMag < query.minMag || testMag > query.maxMag) return false;
  const double ra = WrapRa(static_cast<double>(record.value[kTileRa]) * layout.angleUnit);
  const double dec = static_cast<double>(record.value[kTileDec]) * layout.angleUnit;
  if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) return false;
  LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kind, ra, dec, fallback);
  for (int i = 0; i < 11; ++i) star.bands[i] = bands[i];
  sink(star);
  return true;
}

using TileRecordStep = std::function<void(const LOCAL_TILE_RECORD&)>;

LocalTreeResult ReadDegreeTileTree(const std::string& folder, const LOCAL_CATALOG_QUERY& query,
                                   const LOCAL_TILE_LAYOUT& layout, int decLow, int decHigh, bool skipMissing,
                                   const TileRecordStep& step, std::string* error) {
  std::vector<LOCAL_TILE_RECORD> records;
  return WalkLocalCatalogCells(query, 0, decLow, decHigh, [&](double ra, double dec) {
    for (const std::string& path : DegreeTilePaths(folder, ra, dec)) {
      if (!ReadLocalTile(path, layout, &records)) {
        // Skips this tile only; the cell's other paths are still tried. Without skipMissing the
        // walk ends here, after stars of earlier tiles have already reached the sink.
        if (skipMissing) continue;
        if (error) *error = "Could not open '" + path + "' for reading";
        return false;
      }
      // The step returns nothing, so a rejected record cannot stop the walk.
      for (const LOCAL_TILE_RECORD& record : records) step(record);
    }
    return true;
  });
}

}  // namespace

bool AddCMC15Record(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                    const LocalStarSink& sink) {
  double bands[11] = {};
  FillJitteredBands(record, jitter, bands);
  // V decides the range test, while Sloan r travels along as the fallback magnitude.
  return HandOverTileStar(record, CMC15TileLayout(), kCatalogKindCMC15, bands[kSlotV], bands[kSlotSr], bands, query,
                          sink);
}

bool AddAPASSRecord(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                    const LocalStarSink& sink) {
  double bands[11] = {};
  const int v = FillJitteredBands(record, jitter, bands);
  // Sloan g and i reuse the record's draw instead of taking a new one, which keeps the generator
  // at one step per record.
  bands[kSlotG] = TileMagnitude(record.value[kTileSloanG], v - 2);
  bands[kSlotSi] = TileMagnitude(record.value[kTileSloanI], v - 2);
  return HandOverTileStar(record, APASSTileLayout(), kCatalogKindAPASS, bands[kSlotV], bands[kSlotSr], bands, query,
                          sink);
}

void DeriveATLASJohnson(double g, double r, double i, double* b, double* v, double* rc, double* ic) {
  const double c = g - r, ri = r - i;
  // The colour g - r alone picks the branch, even for R, which is computed from r - i. For g 15, r
  // 14.5, i 14.3 the colour is 0.5, so the linear set gives B 15.4745, V 14.729, R 14.279 and I
  // 13.8405.
  if (c >= -0.5 && c <= 1.5) {
    *b = g + 0.194 + 0.561 * c;
    *v = g - 0.017 - 0.508 * c;
    *rc = r - 0.166 - 0.275 * ri;
    *ic = i - 0.376 - 0.167 * c;
  } else {
    *b = g + 0.199 + 0.540 * c + 0.016 * c * c;
    *v = g - 0.020 - 0.498 * c - 0.008 * c * c;
    *rc = r - 0.172 - 0.221 * ri - 0.081 * ri * ri;
    *ic = i - 0.387 - 0.123 * c - 0.034 * c * c;
  }
  for (double* m : {b, v, rc, ic}) {
    if (*m > kLocalTileMagnitudeCap) *m = 0;
  }
}

bool AddATLASRecord(const LOCAL_TILE_RECORD& record, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink) {
  double bands[11] = {};
  bands[kSlotG] = TileMagnitude(record.value[kTileSloanG], 0);
  bands[kSlotSr] = TileMagnitude(record.value[kTileSloanR], 0);
  bands[kSlotSi] = TileMagnitude(record.value[kTileSloanI], 0);
  bands[kSlotSz] = TileMagnitude(record.value[kTileSloanZ], 0);
  // The Sloan values are passed by copy and the results go to four other slots, so no input
  // changes during the calculation.
  DeriveATLASJohnson(bands[kSlotG], bands[kSlotSr], bands[kSlotSi], &bands[kSlotB], &bands[kSlotV], &bands[kSlotR],
                     &bands[kSlotI]);
  // Sloan r is both tested and used as fallback, since V is only a derived value here.
  return HandOverTileStar(record, ATLASTileLayout(), kCatalogKindATLAS, bands[kSlotSr], bands[kSlotSr], bands, query,
                          sink);
}

LocalTreeResult ReadCMC15Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                              const LocalStarSink& sink, std::string* error) {
  // Cells outside Dec -40 ... 50 are passed over without opening a file, so an image wholly
  // outside ends as done with no stars.
  return ReadDegreeTileTree(folder, query, CMC15TileLayout(), -40, 50, false,
                            [&](const LOCAL_TILE_RECORD& r) { AddCMC15Record(r, query, jitter, sink); }, error);
}

LocalTreeResult ReadAPASSTree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, std::mt19937& jitter,
                              const LocalStarSink& sink, std::string* error) {
  // With missing tiles skipped, this load ends as done or aborted and leaves *error untouched.
  return ReadDegreeTileTree(folder, query, APASSTileLayout(), -87, 87, true,
                            [&](const LOCAL_TILE_RECORD& r) { AddAPASSRecord(r, query, jitter, sink); }, error);
}

LocalTreeResult ReadATLASTree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                              std::string* error) {
  return ReadDegreeTileTree(folder, query, ATLASTileLayout(), -89, 89, false,
                            [&](const LOCAL_TILE_RECORD& r) { AddATLASRecord(r, query, sink); }, error);
}
