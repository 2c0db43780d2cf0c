// Conversions between element records and computed candidates.
#include "orbits/obj_known_job.h"

#include <cmath>
#include <cstring>

#include "core/time_utils.h"

// Copies an element record into a computation result and back, field by field, because the layouts
// differ: a result holds one perihelion Julian date where the record has calendar fields. The two
// collection functions both go through ObjKnownFromResult, which decides whether a result is kept.
// Flags and pixel position have no place in a result, so they are zero in a record made from one.
OBJ_KNOWN_RESULT ResultFromObjKnown(const OBJ_KNOWN& record) {
  OBJ_KNOWN_RESULT r;
  // Also zeroes the further values and perihelion_jd, which stays 0 for anything but a comet.
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.designation, record.designation, sizeof r.designation);
  std::memcpy(r.number, record.number, sizeof r.number);
  std::memcpy(r.name, record.name, sizeof r.name);
  r.H = record.H;
  r.G = record.G;
  r.epoch_year = record.epoch_year;
  r.epoch_month = record.epoch_month;
  r.epoch_day = record.epoch_day;
  r.position_valid = record.position_valid;
  r.M = record.M;
  r.w = record.w;
  r.node = record.node;
  r.i = record.i;
  r.e = record.e;
  r.n = record.n;
  r.a = record.a;
  r.epoch_jd = record.epoch_jd;
  if (record.source_key == kElementsSourceComet) {
    CalendarToJD(record.perihelion_year, record.perihelion_month, record.perihelion_day,
                 record.perihelion_hour, record.perihelion_minute, &r.perihelion_jd,
                 record.perihelion_second);
  }
  r.q = record.q;
  r.ra = record.ra;
  r.dec = record.dec;
  r.mag = record.mag;
  r.speed = record.speed;
  r.pa = record.pa;
  r.distance = record.distance;
  r.source_key = record.source_key;
  return r;
}

bool ObjKnownFromResult(const OBJ_KNOWN_RESULT& result, OBJ_KNOWN* record) {
  // Tested before the record is touched, so a rejected result leaves the caller's record as it
  // was.
  if (std::isnan(result.ra) || std::isnan(result.dec)) return false;
  *record = MakeZeroObjKnown();
  std::memcpy(record->designation, result.designation, sizeof record->designation);
  std::memcpy(record->number, result.number, sizeof record->number);
  std::memcpy(record->name, result.name, sizeof record->name);
  // The copies above take the full field widths, and a result's text need not end within them.
  TerminateObjKnownTexts(record);
  record->H = result.H;
  record->G = result.G;
  record->epoch_year = result.epoch_year;
  record->epoch_month = result.epoch_month;
  record->epoch_day = result.epoch_day;
  record->position_valid = result.position_valid;
  record->M = result.M;
  record->w = result.w;
  record->node = result.node;
  record->i = result.i;
  record->e = result.e;
  record->n = result.n;
  record->a = result.a;
  record->epoch_jd = result.epoch_jd;
  // Zero marks a result without a perihelion time; converting it would store the calendar date of
  // Julian date 0.
  if (result.perihelion_jd != 0.0) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    JDToCalendar(&year, &month, &day, &hour, &minute, &second, result.perihelion_jd);
    record->perihelion_year = static_cast<int16_t>(year);
    record->perihelion_month = static_cast<int8_t>(month);
    record->perihelion_day = static_cast<int8_t>(day);
    record->perihelion_hour = static_cast<int8_t>(hour);
    record->perihelion_minute = static_cast<int8_t>(minute);
    // The field holds whole seconds; 59.9 is kept as 59, where rounding would give 60.
    record->perihelion_second = static_cast<int8_t>(std::floor(second));
  }
  record->q = result.q;
  record->ra = result.ra;
  record->dec = result.dec;
  record->mag = result.mag;
  record->speed = result.speed;
  record->pa = result.pa;
  record->distance = result.distance;
  record->source_key = result.source_key;
  return true;
}

// Order is kept but indexes may shift: if the second of three results is NaN, the third becomes
// the second record appended. Every pointer in the results must be non-null, as each is
// dereferenced.
void ResultsToObjKnownVector(const ObjKnownResults& results, std::vector<std::unique_ptr<OBJ_KNOWN>>* out) {
  for (const auto& result : results) {
    auto record = std::make_unique<OBJ_KNOWN>();
    if (ObjKnownFromResult(*result, record.get())) out->push_back(std::move(record));
  }
}

void ResultsToObjKnownList(const ObjKnownResults& results, ElementList* out) {
  for (const auto& result : results) {
    OBJ_KNOWN record;
    // The list stores its own copy in a new node, so records already in it keep their addresses.
    if (ObjKnownFromResult(*result, &record)) out->push_back(record);
  }
}
