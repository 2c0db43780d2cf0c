// One photometry set: a light-curve block of one object, site and night with its ALCDEF metadata
// and its data points; and the record of the file the sets were last loaded from or saved to.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lightcurve/alcdef_metadata.h"
#include "lightcurve/photometry_entry.h"

struct PHOTOMETRY_SET {
  std::unique_ptr<ALCDEF_METADATA> metadata = std::make_unique<ALCDEF_METADATA>();  // zeroed
  PhotometryEntryList entries;
  char chartId[256] = {};          // AAVSO chart of the comparison stars
  char reservedText1[256] = {};
  char reservedText2[256] = {};
  double magOffset = 0;            // added to every point's magnitude on output
  double medianMeasured = 0;
  double medianAbsolute = 0;
  double reservedDouble = 0;
  int32_t mark = 0;                // scratch: selection mark, sort key
  int32_t hasMetadata = 1;
  int32_t reservedInt = 0;
  int32_t number = 0;              // 1-based position in the list; not stored
};
using PhotometrySetPtr = std::unique_ptr<PHOTOMETRY_SET>;
using PhotometrySetList = std::vector<PhotometrySetPtr>;

// Repository entry number of a file the user chose.
constexpr int32_t kPhotometryUserFileNumber = 300;

struct PHOTOMETRY_CURRENT_FILE {
  char path[4096] = {};
  char name[256] = {};
  uint8_t isSet = 0;               // 1 once a file was recorded
  int32_t number = 0;              // repository entry number, or kPhotometryUserFileNumber
};

// The set's metadata; null when it carries none.
inline const ALCDEF_METADATA* MetadataOf(const PHOTOMETRY_SET& set) {
  return set.hasMetadata != 0 ? set.metadata.get() : nullptr;
}
