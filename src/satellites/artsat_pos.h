// The records of satellite queries: ARTSAT_QUERY (one query with its times and results),
// ARTSAT_POS (one satellite of a result) with its owned point arrays, element information and
// parsed element set, and the copy and release helpers of candidate lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/wnd.h"
#include "orbits/artsat_eph_point.h"
#include "satellites/tle_record.h"

// One satellite position for the satellite viewer (44 bytes, little-endian).
struct ARTSAT_VIEW_POINT {
  uint8_t inShadow;
  uint8_t revolutions;  // whole revolutions since the first time point
  uint8_t unused[2];
  float range;  // km
  float rate;   // arcseconds per minute
  float pa;     // degrees
  float ra;     // degrees
  float dec;
  float altitude;
  float azimuth;
  float x, y, z;  // Earth-centred position, km
};
static_assert(sizeof(ARTSAT_VIEW_POINT) == 44);
static_assert(offsetof(ARTSAT_VIEW_POINT, range) == 4);
static_assert(offsetof(ARTSAT_VIEW_POINT, ra) == 16);
static_assert(offsetof(ARTSAT_VIEW_POINT, azimuth) == 28);
static_assert(offsetof(ARTSAT_VIEW_POINT, z) == 40);

// The element information of one satellite of a result.
struct ARTSAT_TLE_INFO {
  char nameLine[100];
  char line1[100];
  char line2[100];
  char designator[20];    // international designator
  char catalogNumber[8];  // line 1 columns 3 to 7, terminated, zero-padded
  double epoch;           // seconds since 1970
  double eccentricity;
  double inclination;
  double node;
  double revsPerDay;
  double altitude;
  int32_t serviceValue;
  int32_t inShadow;  // 0 or 1
  int32_t storeId;   // of a refresh result: the request line's store id
};
static_assert(sizeof(ARTSAT_TLE_INFO) == 392);
static_assert(offsetof(ARTSAT_TLE_INFO, designator) == 300);
static_assert(offsetof(ARTSAT_TLE_INFO, catalogNumber) == 320);
static_assert(offsetof(ARTSAT_TLE_INFO, epoch) == 328);
static_assert(offsetof(ARTSAT_TLE_INFO, altitude) == 368);
static_assert(offsetof(ARTSAT_TLE_INFO, storeId) == 384);

// Group code of the satellites matched with the ST tolerances.
constexpr int32_t kArtSatGroupST = 301;

// One satellite of a result. Copies are whole (every owned array and record is copied).
struct ARTSAT_POS {
  char objectNumber[32]{};
  char name[32]{};  // may end in a line break
  std::vector<ARTSAT_EPH_POINT> ephPoints;    // kind 100: one per time point
  std::vector<ARTSAT_VIEW_POINT> viewPoints;  // kind 102: one per time point
  std::optional<ARTSAT_TLE_INFO> tleInfo;     // kinds 101 and 104 to 108
  std::optional<TLE_RECORD> tle;              // parsed by the track review's matching
  std::vector<double> times;                  // UTC seconds since 1970
  double speedRef = 0, paRef = 0;             // at the reference time
  double speedClosest = 0, paClosest = 0;     // at the closest approach
  double distClosest = 0;                     // at the closest approach
  double timingOffset = 0;                    // of the closest approach, seconds
  uint8_t selected = 0;
  int32_t pointCount = 0;
  int32_t groupCode = 0;  // kArtSatGroupST selects the ST tolerances
  int32_t row = 0;
};

using ArtSatPosList = std::vector<ARTSAT_POS>;

// Satellite query kinds.
constexpr int32_t kArtSatPropagate = 100;
constexpr int32_t kArtSatMatch = 101;
constexpr int32_t kArtSatViewer = 102;
constexpr int32_t kArtSatHeatMap = 103;
constexpr int32_t kArtSatLookup = 104;
constexpr int32_t kArtSatRefresh = 105;
constexpr int32_t kArtSatGenerate = 106;
constexpr int32_t kArtSatGnssCheck = 107;

constexpr size_t kHeatMapLayers = 6;
constexpr size_t kHeatMapLayerCells = 64800;  // 180 rows of 360 one-degree cells
constexpr size_t kHeatMapCells = kHeatMapLayers * kHeatMapLayerCells;
constexpr int16_t kHeatMapMasked = -1;

// One satellite query: made by the window that starts it, run on a worker.
struct ARTSAT_QUERY {
  WndHandle owner;        // receives message 32850 with the query
  WndHandle secondOwner;  // the same window (set by the GNSS check)
  ArtSatPosList results;
  std::vector<int16_t> heatMap;   // kind 103: kHeatMapCells cells; empty otherwise
  std::vector<double> timePoints;  // UTC seconds since 1970
  double referenceTime = 0;        // UTC seconds since 1970
  uint8_t firstFlag = 0;
  uint8_t fastFollow = 0;       // kind 100: the session planner follows the satellite
  int32_t referenceIndex = -1;  // time point nearest the reference time; -1 when none
  int32_t pointCount = 0;
  int32_t orbitLength = 0;  // minutes after the reference point; 0 = one revolution
  int32_t filterSlot = 0;   // 1-based slot of the satellite lookup filters
  int32_t kind = kArtSatPropagate;
};

// A whole copy of source into *destination.
void CopyArtSatPos(ARTSAT_POS* destination, const ARTSAT_POS& source);
// Releases what the entry owns; its other fields stay.
void FreeArtSatEntry(ARTSAT_POS* entry);
// Releases every entry, then empties the list.
void FreeArtSatList(ArtSatPosList* list);
