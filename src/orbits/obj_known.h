// OBJ_KNOWN, the one record of the orbital-element store: an object's elements as the store and
// its cache files keep them and, once positions were computed, its predicted place and motion.
// Its layout is a file format (the ".bin" caches) and is pinned below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "core/elements_entry.h"

// Version word of the cache files "MPCORB.DAT.bin" and "ELEMENTS.COMET.bin".
constexpr uint32_t kElementsCacheVersion = 0x20008;

// Bits of OBJ_KNOWN::flags.
constexpr uint32_t kObjKnownFilteredOut = 1u << 24;   // hidden by the known-object filter
constexpr uint32_t kObjKnownUserToggled = 1u << 25;   // toggled by the user

// Position angle stored when the motion has no direction.
constexpr double kObjKnownNoPositionAngle = 999.0;

struct OBJ_KNOWN {
  char designation[12];  // packed designation (asteroid columns 1-7); empty for comets
  char number[12];       // number text as read, e.g. "     (433)" or "1P"
  char name[50];         // name or readable designation as read
  uint8_t reserved1[2];
  float H;
  float G;
  int16_t epoch_year;
  int16_t epoch_month;
  int16_t epoch_day;
  int16_t position_valid;  // 1 when the last computation gave a finite position
  uint8_t reserved2[4];
  double M;         // mean anomaly at the epoch, degrees (comets: written by the propagation)
  double w;         // argument of perihelion, degrees (J2000)
  double node;      // longitude of the ascending node, degrees (J2000)
  double i;         // inclination, degrees (J2000)
  double e;         // eccentricity
  double n;         // mean daily motion, degrees per day (comets: written by the propagation)
  double a;         // semi-major axis, AU (comets: written by the propagation)
  double epoch_jd;  // comets and records made from results; 0 for asteroid-file records
  double perihelion_hours;  // comets: time of perihelion within its day, hours
  int16_t perihelion_year;
  int8_t perihelion_month;
  int8_t perihelion_day;
  int8_t perihelion_hour;
  int8_t perihelion_minute;
  int8_t perihelion_second;
  uint8_t reserved3;
  double q;         // comets: perihelion distance, AU
  double ra;        // predicted right ascension, degrees (J2000)
  double dec;       // predicted declination, degrees
  double mag;       // predicted visual magnitude (99 for comets)
  double speed;     // apparent motion, arcseconds per minute
  double pa;        // position angle of the motion, degrees (999 when undefined)
  double distance;  // geocentric distance, AU (0 when not computed)
  int32_t source_key;  // kElementsSource...
  uint8_t reserved4[4];
  double x;  // pixel position in the first image
  double y;
  uint32_t flags;
  uint8_t reserved5[4];
};
static_assert(sizeof(OBJ_KNOWN) == 264);
static_assert(offsetof(OBJ_KNOWN, number) == 12);
static_assert(offsetof(OBJ_KNOWN, name) == 24);
static_assert(offsetof(OBJ_KNOWN, H) == 76);
static_assert(offsetof(OBJ_KNOWN, G) == 80);
static_assert(offsetof(OBJ_KNOWN, epoch_year) == 84);
static_assert(offsetof(OBJ_KNOWN, position_valid) == 90);
static_assert(offsetof(OBJ_KNOWN, M) == 96);
static_assert(offsetof(OBJ_KNOWN, a) == 144);
static_assert(offsetof(OBJ_KNOWN, epoch_jd) == 152);
static_assert(offsetof(OBJ_KNOWN, perihelion_hours) == 160);
static_assert(offsetof(OBJ_KNOWN, perihelion_year) == 168);
static_assert(offsetof(OBJ_KNOWN, perihelion_month) == 170);
static_assert(offsetof(OBJ_KNOWN, perihelion_second) == 174);
static_assert(offsetof(OBJ_KNOWN, q) == 176);
static_assert(offsetof(OBJ_KNOWN, ra) == 184);
static_assert(offsetof(OBJ_KNOWN, distance) == 224);
static_assert(offsetof(OBJ_KNOWN, source_key) == 232);
static_assert(offsetof(OBJ_KNOWN, x) == 240);
static_assert(offsetof(OBJ_KNOWN, flags) == 256);

// The store's element list: records in the order of loading, each at a fixed address for as long
// as it stays in the list.
using ElementList = std::list<OBJ_KNOWN>;

// A zero-filled record.
OBJ_KNOWN MakeZeroObjKnown();
// Terminates the three text fields within their widths (records read from files).
void TerminateObjKnownTexts(OBJ_KNOWN* record);
