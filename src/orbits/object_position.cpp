// The element record handed to the one element-position routine of the program.
#include "orbits/object_position.h"

#include "core/orbit_position.h"

// Copies a record's elements into the form the shared position routine takes, runs the routine on
// that copy and brings a comet's derived values back.
ELEMENTS_ENTRY ElementsOf(const OBJ_KNOWN& record) {
  ELEMENTS_ENTRY el;
  el.source_key = record.source_key;
  el.H = record.H;
  el.G = record.G;
  el.epoch_year = record.epoch_year;
  el.epoch_month = record.epoch_month;
  el.epoch_day = record.epoch_day;
  el.M = record.M;
  el.w = record.w;
  el.N = record.node;
  el.i = record.i;
  el.e = record.e;
  el.n = record.n;
  el.a = record.a;
  el.perihelion_year = record.perihelion_year;
  el.perihelion_month = record.perihelion_month;
  el.perihelion_day = record.perihelion_day;
  // Takes the decimal hours, not the record's whole-number perihelion_hour, which would lose the
  // minutes.
  el.perihelion_hour = record.perihelion_hours;
  el.q = record.q;
  return el;
}

void ComputeObjectPosition(OBJ_KNOWN& record, int year, int month, int day, double* ra, double* dec,
                           double hour, double sunDistance, double sunLongitude, double* mag, bool* ok) {
  ELEMENTS_ENTRY el = ElementsOf(record);
  ElementsToRADec(el, year, month, day, ra, dec, hour, sunDistance, sunLongitude, mag, ok);
  // An asteroid's M, n and a are elements read as input, so they stay as loaded.
  if (record.source_key == kElementsSourceComet) {
    record.M = el.M;
    record.n = el.n;
    record.a = el.a;
  }
}
