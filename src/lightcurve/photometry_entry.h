// One data point of a photometry set. Photometry files store the record byte for byte (the
// observation pointer as 8 zero bytes), so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "reports/observation_entry.h"

// Layout version of the observation that follows an entry in a photometry file.
constexpr int32_t kPhotometryObservationVersion = 0x20006;

struct PHOTOMETRY_ENTRY {
  OBSERVATION_ENTRY* observation;  // owned copy of the source observation; null when none
  char raText[48];
  char decText[48];
  char dateText[32];               // mid-exposure UTC "%i-%02i-%02i %02i:%02i:%04.1fZ"
  char band[12];
  char reservedText1[50];
  char reservedText2[50];
  double unixTime;                 // mid-exposure, UNIX seconds
  double jd;                       // mid-exposure Julian date (UTC)
  double jdLtc;                    // light-time corrected; valid while ltcValid
  double elapsedMin;               // minutes since the set's first point
  double deltaMin;                 // minutes since the previous point
  double expTotal;                 // seconds
  double expFrame;                 // seconds
  double distEarth;                // AU
  double distSun;                  // AU
  double airmass;
  double phaseAngle;               // degrees
  double pabl;                     // degrees
  double pabb;                     // degrees
  double altitude;                 // degrees
  double magMeasured;
  double raDeg;
  double decDeg;
  double speed;
  double posAngle;                 // degrees
  double magAbsolute;              // reduced magnitude; valid while magAbsoluteValid
  double magUncertainty;
  double magOffset;                // set by dragging the point in the plot
  double hjd;                      // heliocentric Julian date, 0 until computed
  double modelMag1;
  double modelMag2;
  double timeOffset;               // days, set by dragging the point in the plot
  double reservedDouble[3];
  uint8_t distValid;
  uint8_t airmassValid;
  uint8_t phaseValid;
  uint8_t pablValid;
  uint8_t pabbValid;
  uint8_t ltcValid;
  uint8_t altitudeValid;
  uint8_t pad1;
  int32_t numCombined;
  int32_t tableMark;
  int32_t magAbsoluteValid;
  int32_t observationVersion;
  int32_t tableRow;
  int32_t plotChanged;
};

static_assert(std::is_trivially_copyable_v<PHOTOMETRY_ENTRY>);
static_assert(sizeof(OBSERVATION_ENTRY*) == 8);
static_assert(sizeof(PHOTOMETRY_ENTRY) == 512);
static_assert(offsetof(PHOTOMETRY_ENTRY, raText) == 8);
static_assert(offsetof(PHOTOMETRY_ENTRY, decText) == 56);
static_assert(offsetof(PHOTOMETRY_ENTRY, dateText) == 104);
static_assert(offsetof(PHOTOMETRY_ENTRY, band) == 136);
static_assert(offsetof(PHOTOMETRY_ENTRY, reservedText1) == 148);
static_assert(offsetof(PHOTOMETRY_ENTRY, reservedText2) == 198);
static_assert(offsetof(PHOTOMETRY_ENTRY, unixTime) == 248);
static_assert(offsetof(PHOTOMETRY_ENTRY, jd) == 256);
static_assert(offsetof(PHOTOMETRY_ENTRY, jdLtc) == 264);
static_assert(offsetof(PHOTOMETRY_ENTRY, expTotal) == 288);
static_assert(offsetof(PHOTOMETRY_ENTRY, distEarth) == 304);
static_assert(offsetof(PHOTOMETRY_ENTRY, distSun) == 312);
static_assert(offsetof(PHOTOMETRY_ENTRY, airmass) == 320);
static_assert(offsetof(PHOTOMETRY_ENTRY, altitude) == 352);
static_assert(offsetof(PHOTOMETRY_ENTRY, magMeasured) == 360);
static_assert(offsetof(PHOTOMETRY_ENTRY, raDeg) == 368);
static_assert(offsetof(PHOTOMETRY_ENTRY, speed) == 384);
static_assert(offsetof(PHOTOMETRY_ENTRY, magAbsolute) == 400);
static_assert(offsetof(PHOTOMETRY_ENTRY, magUncertainty) == 408);
static_assert(offsetof(PHOTOMETRY_ENTRY, magOffset) == 416);
static_assert(offsetof(PHOTOMETRY_ENTRY, hjd) == 424);
static_assert(offsetof(PHOTOMETRY_ENTRY, modelMag1) == 432);
static_assert(offsetof(PHOTOMETRY_ENTRY, timeOffset) == 448);
static_assert(offsetof(PHOTOMETRY_ENTRY, reservedDouble) == 456);
static_assert(offsetof(PHOTOMETRY_ENTRY, distValid) == 480);
static_assert(offsetof(PHOTOMETRY_ENTRY, altitudeValid) == 486);
static_assert(offsetof(PHOTOMETRY_ENTRY, numCombined) == 488);
static_assert(offsetof(PHOTOMETRY_ENTRY, tableMark) == 492);
static_assert(offsetof(PHOTOMETRY_ENTRY, magAbsoluteValid) == 496);
static_assert(offsetof(PHOTOMETRY_ENTRY, observationVersion) == 500);
static_assert(offsetof(PHOTOMETRY_ENTRY, tableRow) == 504);
static_assert(offsetof(PHOTOMETRY_ENTRY, plotChanged) == 508);

// Frees the entry's observation and the entry.
struct PhotometryEntryDeleter {
  void operator()(PHOTOMETRY_ENTRY* entry) const {
    if (!entry) return;
    DeleteObservation(entry->observation);
    delete entry;
  }
};
using PhotometryEntryPtr = std::unique_ptr<PHOTOMETRY_ENTRY, PhotometryEntryDeleter>;
using PhotometryEntryList = std::vector<PhotometryEntryPtr>;

// A new entry: all zero but observationVersion.
inline PhotometryEntryPtr NewPhotometryEntry() {
  PhotometryEntryPtr entry(new PHOTOMETRY_ENTRY{});
  entry->observationVersion = kPhotometryObservationVersion;
  return entry;
}
