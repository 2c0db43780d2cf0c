// The local UCAC4 catalogue in its published layout: zone files "z001" ... "z900" (0.2 degree of
// Dec each from the south pole, 78-byte records sorted by RA), optionally under "u4b/", and the
// ASCII index "u4index.asc" (in the folder or its "u4i/" sub-folder) with the first record and
// count of every 0.25-degree RA bin of every zone. Files are looked up in the configured folder
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/local_gaia_edr3.h"

constexpr size_t kUcac4RecordSize = 78;
constexpr int kUcac4ZoneCount = 900;
constexpr int kUcac4BinsPerZone = 1440;
constexpr long kUcac4IndexZoneChars = 30246;

// Where a zone's RA bin line starts in the index.
long Ucac4IndexLineOffset(int zone, int bin);

// The RA and south-pole-distance box of a search, in milliarcseconds. The RA intervals lie in
// 0 ... 360 degrees: two when the box crosses RA 0, the whole circle near a pole.
struct UCAC4_BOX {
  std::vector<std::pair<int64_t, int64_t>> ra;
  int64_t spdLow = 0, spdHigh = 0;
  int zoneFirst = 1, zoneLast = 1;
};
// The box of width x height degrees around (ra, dec); the RA half-width grows by 1/cos Dec at the
// box's edge farthest from the equator.
UCAC4_BOX MakeUcac4Box(double ra, double dec, double width, double height);

// The raw records of the box from the zones in folder; false with *error when a zone file or the
// index is unreadable. Each zone file is opened once.
bool ExtractUcac4Stars(const std::string& folder, const UCAC4_BOX& box, std::vector<uint8_t>* records,
                       std::string* error);
// Hands the stars of raw records in the magnitude range that project into the image to the sink.
// APASS magnitudes above 19 count as no value.
void AddUcac4Records(const std::vector<uint8_t>& records, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink);
