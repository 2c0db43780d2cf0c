// Options of the three-column (time, magnitude, error) export of the photometry sets.
#pragma once

#include <cstdint>

enum PhotometryExportDelimiter : int32_t { PHOT_EXPORT_TAB = 0, PHOT_EXPORT_SPACE = 1, PHOT_EXPORT_COMMA = 2 };
enum PhotometryExportTime : int32_t { PHOT_EXPORT_JD = 0, PHOT_EXPORT_HJD = 1, PHOT_EXPORT_UNIX = 2 };

struct PHOTOMETRY_EXPORT_OPTIONS {
  uint8_t applyOffsets;  // 1 adds the point and set magnitude offsets
  uint8_t reduced;       // non-zero writes magAbsolute instead of magMeasured
  int32_t delimiter;     // PhotometryExportDelimiter
  int32_t timeKind;      // PhotometryExportTime
};
