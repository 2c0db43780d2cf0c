// The search radii, the candidate test and the matching of a measured motion.
#include "orbits/known_object_match.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Starting from a zeroed record matters for the name: strncpy stops one byte short of the field,
// and the zero already there ends the text.
OBJ_KNOWN Record(int32_t key, const char* name, double ra, double dec, double e, int16_t valid) {
  OBJ_KNOWN r = MakeZeroObjKnown();
  r.source_key = key;
  std::strncpy(r.name, name, sizeof r.name - 1);
  r.ra = ra;
  r.dec = dec;
  r.e = e;
  r.position_valid = valid;
  return r;
}

// An asteroid with a valid position, so the matching cases differ in place, speed and position
// angle alone.
OBJ_KNOWN Moving(double ra, double dec, double speed, double pa) {
  OBJ_KNOWN r = Record(kElementsSourceAsteroid, "", ra, dec, 0.1, 1);
  r.speed = speed;
  r.pa = pa;
  return r;
}

}  // namespace

// The field size is in arcminutes and the radii in degrees. Half of 60 arcminutes is 0.5, so
// asteroids get 0.5 + 1.5 = 2.0, and comets 0.5 + 20, or 0.5 + 60 with the last argument set. A
// size of zero gives 30 for both.
TEST(KnownObjectField, SearchRadii) {
  KNOWN_OBJECT_FIELD field;
  SetKnownObjectRadii(&field, 60.0, 1.5, false);  // a diagonal of one degree
  EXPECT_DOUBLE_EQ(field.asteroid_radius, 2.0);
  EXPECT_DOUBLE_EQ(field.comet_radius, 20.5);
  SetKnownObjectRadii(&field, 60.0, 1.5, true);
  EXPECT_DOUBLE_EQ(field.comet_radius, 60.5);
  SetKnownObjectRadii(&field, 0.0, 1.5, true);  // no field size: no margin either
  EXPECT_DOUBLE_EQ(field.asteroid_radius, 30.0);
  EXPECT_DOUBLE_EQ(field.comet_radius, 30.0);
}

TEST(KnownObjectField, Candidates) {
  KNOWN_OBJECT_FIELD field;
  field.ra = 359.5;
  field.dec = 10.0;
  SetKnownObjectRadii(&field, 60.0, 1.5, false);  // asteroids 2.0, comets 20.5 degrees
  struct Case {
    const char* what;
    OBJ_KNOWN record;
    bool candidate;
  };
  const Case cases[] = {
      {"asteroid across RA 0", Record(kElementsSourceAsteroid, "", 1.4, 10.0, 0.1, 1), true},
      {"asteroid beyond its radius", Record(kElementsSourceAsteroid, "", 1.6, 10.0, 0.1, 1), false},
      {"asteroid without a position", Record(kElementsSourceAsteroid, "", 359.5, 10.0, 0.1, 0), false},
      {"custom object near", Record(kElementsSourceCustom, "", 359.0, 11.0, 0.2, 1), true},
      {"uncertainty orbit far away", Record(kElementsSourceUncertainty, "", 180.0, -60.0, 0.2, 1), true},
      {"uncertainty orbit without a position", Record(kElementsSourceUncertainty, "", 359.5, 10.0, 0.2, 0), false},
      {"comet e 0.95 far away", Record(kElementsSourceComet, "C/2021 A1 (Leonard)", 180.0, -60.0, 0.95, 1), true},
      {"comet e 0.95 without a position", Record(kElementsSourceComet, "C/2021 A1", 0, 0, 0.95, 0), true},
      {"comet e 0.9 far away", Record(kElementsSourceComet, "C/2021 A2", 180.0, -60.0, 0.9, 1), false},
      {"comet e 0.9 within 20.5 degrees", Record(kElementsSourceComet, "C/2021 A2", 359.5, 30.0, 0.9, 1), true},
      // Comets designated before 2011 are candidates like any other.
      {"comet C/2010 near", Record(kElementsSourceComet, "C/2010 X1 (Elenin)", 359.5, 12.0, 0.5, 1), true},
      {"comet P/1996 near", Record(kElementsSourceComet, "P/1996 R2 (Lagerkvist)", 0.0, 10.0, 0.3, 1), true},
      {"comet C/2011 near", Record(kElementsSourceComet, "C/2011 L4", 0.0, 10.0, 0.5, 1), true},
      {"comet C/2010 far", Record(kElementsSourceComet, "C/2010 X1", 180.0, -60.0, 0.5, 1), false},
      {"unknown source", Record(500, "", 359.5, 10.0, 0.1, 1), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsKnownObjectCandidate(c.record, field), c.candidate) << c.what;
}

// The declination is 0, so an offset in RA is a true angle on the sky and needs no cosine. The
// limits are 1.5 arcminutes, a speed difference of 1.0 and an angle difference of 30. When nothing
// matches, the distance comes back as the limit itself, 90 arcseconds.
TEST(KnownObjectMatch, NearestWithinTolerances) {
  const KNOWN_OBJECT_MATCH_LIMITS limits{1.5, 1.0, 30.0};  // 90 arcseconds
  const double ra = 150.0, dec = 0.0, arcsec = 1.0 / 3600.0;
  struct Case {
    const char* what;
    ElementList list;
    double speed, pa;
    int expected;  // index in the list, -1 none
    double distance;
  };
  const Case cases[] = {
      {"nearest of two", {Moving(ra + 40 * arcsec, dec, 2.0, 100), Moving(ra + 20 * arcsec, dec, 2.0, 100)},
       2.0, 100, 1, 20},
      {"equal distances: the later wins", {Moving(ra, dec + 30 * arcsec, 2.0, 100), Moving(ra, dec - 30 * arcsec, 2.0, 100)},
       2.0, 100, 1, 30},
      {"beyond the limit", {Moving(ra, dec + 91 * arcsec, 2.0, 100)}, 2.0, 100, -1, 90},
      {"across north: 359 and 1 differ by 2", {Moving(ra, dec, 2.0, 359)}, 2.0, 1, 0, 0},
      {"position angle too different", {Moving(ra, dec, 2.0, 140)}, 2.0, 100, -1, 90},
      {"speed too different", {Moving(ra, dec, 3.5, 100)}, 2.0, 100, -1, 90},
      {"a nearer mismatch does not hide a match", {Moving(ra, dec + 50 * arcsec, 2.0, 100), Moving(ra, dec, 9.0, 100)},
       2.0, 100, 0, 50},
      {"empty list", {}, 2.0, 100, -1, 90},
  };
  for (const Case& c : cases) {
    // A value no match can give, so the check below also shows that the distance is written when
    // nothing is found.
    double distance = -1;
    const OBJ_KNOWN* best = MatchKnownObject(limits, c.list, &distance, ra, dec, c.speed, c.pa);
    // The match is a pointer into the list and is compared by address, which tells equal records
    // apart. The walk counts up to the expected index; -1 is never reached and leaves the null
    // pointer.
    const OBJ_KNOWN* expected = nullptr;
    int k = 0;
    for (const OBJ_KNOWN& o : c.list) {
      if (k++ == c.expected) expected = &o;
    }
    EXPECT_EQ(best, expected) << c.what;
    EXPECT_NEAR(distance, c.distance, 1e-6) << c.what;
  }
  // An object exactly at the limit matches: a limit of 0 and the same position.
  const ElementList same = {Moving(ra, dec, 2.0, 100)};
  double distance = -1;
  // The limit is inclusive: distance 0 against limit 0 still matches.
  EXPECT_EQ(MatchKnownObject({0.0, 1.0, 30.0}, same, &distance, ra, dec, 2.0, 100), &same.front());
  EXPECT_EQ(distance, 0.0);
}
