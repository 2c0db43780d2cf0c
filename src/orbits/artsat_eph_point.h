// ARTSAT_EPH_POINT, one propagated satellite position for the dataset and the session planner, as
// the propagator writes it and the computation service returns it (48 bytes, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>

struct ARTSAT_EPH_POINT {
  float range;     // km
  float altitude;  // of the satellite, degrees
  float azimuth;   // degrees from north through east
  float sunAlt;    // degrees
  float moonAlt;   // degrees
  float rate;      // arcseconds per minute
  float pa;        // position angle of the motion, degrees
  int32_t inShadow;  // 1: in the Earth's shadow
  double ra;         // degrees, J2000
  double dec;
};
static_assert(sizeof(ARTSAT_EPH_POINT) == 48);
static_assert(offsetof(ARTSAT_EPH_POINT, sunAlt) == 12);
static_assert(offsetof(ARTSAT_EPH_POINT, pa) == 24);
static_assert(offsetof(ARTSAT_EPH_POINT, inShadow) == 28);
static_assert(offsetof(ARTSAT_EPH_POINT, ra) == 32);
static_assert(offsetof(ARTSAT_EPH_POINT, dec) == 40);
