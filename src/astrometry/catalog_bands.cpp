// Band tables of the catalogue kinds.
#include "astrometry/catalog_bands.h"

#include <array>
#include <vector>

#include "astrometry/catalog_star.h"
#include "astrometry/settings_starcatalog.h"
#include "core/time_utils.h"

namespace {

// Band codes of each kind's band indices.
const std::array<std::vector<int>, kCatalogKindCount> kKindBands = {{
    {100, 101, 102, 103, 105},
    {100, 101, 102, 103, 104, 105, 106},
    {100, 101, 104, 105, 106},
    {108},
    {108, 110, 111},
    {100, 101, 102, 103, 104, 105, 106, 107},
}};

// Slot of band codes 100 ... 111.
constexpr std::array<int, 12> kSlotOfCode = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11};

bool IsKind(int kind) { return kind >= 0 && kind < kCatalogKindCount; }

}  // namespace

const std::vector<int>& CatalogKindBands(int kind) {
  // A function-local static gives the unknown-kind path an object that outlives the call, so the
  // returned reference stays valid either way.
  static const std::vector<int> kNone;
  return IsKind(kind) ? kKindBands[static_cast<size_t>(kind)] : kNone;
}

int DefaultCatalogBandIndex(int kind) {
  return kind == kCatalogKindGaiaDR2 || kind == kCatalogKindEDR3 ? 0 : 1;
}

int CatalogBandCodeForIndex(int kind, int bandIndex, bool edr3Colours) {
  if (!IsKind(kind)) return -1;
  const std::vector<int>& bands = kKindBands[static_cast<size_t>(kind)];
  // The index is checked against the kind's full table before the colour switch applies. For
  // kCatalogKindEDR3 with edr3Colours off, index 2 therefore gives 108 while index 3 gives -1.
  if (bandIndex < 0 || bandIndex >= static_cast<int>(bands.size())) return -1;
  if (kind == kCatalogKindEDR3 && !edr3Colours) return 108;
  return bands[static_cast<size_t>(bandIndex)];
}

// Checks the full table without regard to edr3Colours, so it accepts 110 for kCatalogKindEDR3 even
// where CatalogBandCodeForIndex would give 108.
bool IsCatalogBandValid(int kind, int bandCode) {
  if (!IsKind(kind)) return false;
  for (int code : kKindBands[static_cast<size_t>(kind)]) {
    if (code == bandCode) return true;
  }
  return false;
}

int CatalogSlotForBandCode(int bandCode) {
  const int index = bandCode - 100;
  if (index < 0 || index >= static_cast<int>(kSlotOfCode.size())) return -1;
  return kSlotOfCode[static_cast<size_t>(index)];
}

double SelectCatalogMagnitude(int kind, int bandIndex, const double bands[11]) {
  // Passing true keeps the colour bands distinct: index 1 of kCatalogKindEDR3 becomes code 110,
  // slot 10 and so bands[9]. A slot of -1 (unknown) or 0 (code 109) has no element in bands and
  // yields 0.
  const int slot = CatalogSlotForBandCode(CatalogBandCodeForIndex(kind, bandIndex, true));
  return slot >= 1 ? bands[slot - 1] : 0.0;
}

int GetCatalogCode(const SETTINGS_STARCATALOG& settings) {
  return IsKind(settings.kind) ? 100 + settings.kind : -1;
}

bool CatalogEpochForKind(int kind, bool online, int64_t* seconds) {
  // J2000.0 is noon in Terrestrial Time, which ran about 64 seconds ahead of UTC then, hence
  // 11:58:55 with the fraction dropped.
  const int64_t j2000 = MakeUnixTime(2000, 1, 1, 11, 58, 55);
  switch (kind) {
    case kCatalogKindCMC15:
    case kCatalogKindAPASS:
    case kCatalogKindUCAC4:
    case kCatalogKindATLAS: *seconds = j2000; return true;
    case kCatalogKindGaiaDR2: *seconds = online ? j2000 : MakeUnixTime(2015, 6, 1, 12, 0, 0); return true;
    case kCatalogKindEDR3: *seconds = MakeUnixTime(2016, 1, 1, 12, 0, 0); return true;
    default: *seconds = 0; return false;
  }
}

namespace {

double ColourOf(const CATALOG_STAR& star, int first, int second) {
  // A stored 0 means the band is missing, so it must be caught before subtracting. Otherwise
  // values are thousandths of a magnitude: 12500 and 11800 give 0.7.
  if (star.bandMag[first] == 0 || star.bandMag[second] == 0) return 1000.0;
  return (static_cast<double>(star.bandMag[first]) - star.bandMag[second]) / 1000.0;
}

}  // namespace

// Elements 1 and 2 are the slots that kSlotOfCode assigns to codes 100 and 101, so a change to
// that table must be carried over here.
double CatalogStarColorBV(const CATALOG_STAR& star) { return ColourOf(star, 1, 2); }
double CatalogStarColorVR(const CATALOG_STAR& star) { return ColourOf(star, 2, 3); }
