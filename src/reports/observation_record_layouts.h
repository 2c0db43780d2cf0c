// The stored layouts of observation records and their reference stars in every version of
// "observations.obs" that is still read (0x1FFFF to 0x20006), and their conversion to the
// current layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reports/observation_entry.h"

constexpr int32_t kObsFileVersionOldest = 0x1FFFF;
constexpr int32_t kObsFileVersionCurrent = 0x20006;
// The first version that stores reference stars after each record.
constexpr int32_t kObsFileVersionWithStars = 0x20004;

// Bytes of one stored record of the version; 0 for a version that is not read.
size_t StoredObservationSize(int32_t version);
// The entry of the stored bytes (StoredObservationSize(version) of them), converted to the current
// layout: fields the version lacks get their defaults, the codes -1, refStars null, and every
// text is NUL-terminated within its field.
void ConvertStoredObservation(int32_t version, const uint8_t* stored, OBSERVATION_ENTRY& entry);

// How the reference stars of a version are stored: bytes per star and the largest count that is
// read (a count outside 1 ... maxCount means the entry has no stored stars).
struct STORED_STAR_LAYOUT {
  size_t size = 0;
  int32_t maxCount = 0;
};
STORED_STAR_LAYOUT StoredStarLayout(int32_t version);
// The star of the stored bytes (StoredStarLayout(version).size of them) in the current layout,
// its texts NUL-terminated.
CATALOG_STAR ConvertStoredStar(int32_t version, const uint8_t* stored);
