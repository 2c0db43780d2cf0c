// The options of the three-column export, kept in "settings_export_simple.dat".
#pragma once

#include <cstddef>
#include <cstdint>

#include "lightcurve/photometry_export_options.h"

constexpr uint32_t kSettingsExportSimpleVersion = 0x20000;
constexpr const char* kSettingsExportSimpleFile = "settings_export_simple.dat";

struct SETTINGS_EXPORT_SIMPLE {
  uint8_t applyOffsets = 1;   // adds the point's and the set's magnitude offsets
  uint8_t useNormalized = 0;  // writes the normalised instead of the measured magnitude
  uint8_t reserved0[2] = {};
  int32_t separator = PHOT_EXPORT_TAB;  // PhotometryExportDelimiter
  int32_t timeKind = PHOT_EXPORT_JD;    // PhotometryExportTime
  uint8_t reserved1[60] = {};

  PHOTOMETRY_EXPORT_OPTIONS Options() const { return {applyOffsets, useNormalized, separator, timeKind}; }
};
static_assert(sizeof(SETTINGS_EXPORT_SIMPLE) == 72);
static_assert(offsetof(SETTINGS_EXPORT_SIMPLE, useNormalized) == 1);
static_assert(offsetof(SETTINGS_EXPORT_SIMPLE, separator) == 4);
static_assert(offsetof(SETTINGS_EXPORT_SIMPLE, timeKind) == 8);

// Reads the file of the application-data folder; the first layout (0x1FFFF: separator and time
// kind, 8 bytes) keeps the default flags; a missing file or another version keeps every default.
SETTINGS_EXPORT_SIMPLE LoadSettingsExportSimple();
bool SaveSettingsExportSimple(const SETTINGS_EXPORT_SIMPLE& settings);
