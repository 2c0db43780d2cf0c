// The candidate test of a position computation and the matching of a measured motion.
#include "orbits/known_object_match.h"

#include <algorithm>
#include <cmath>

#include "core/astro_math.h"

// Sets how far from the field centre a record may lie, tests records against that, and separately
// picks the prediction that best fits a measured motion. Separations come in arcseconds, so they
// are divided by 3600 to compare with the radii in degrees, while the match distance in arcminutes
// is multiplied by 60.
void SetKnownObjectRadii(KNOWN_OBJECT_FIELD* field, double diagonalArcmin, double margin,
                         bool largerCometMargin) {
  // Written as a negation so that a diagonal that is not a number also takes the default radii.
  if (!(diagonalArcmin > 0.0)) {
    field->asteroid_radius = 30.0;
    field->comet_radius = 30.0;
    return;
  }
  // A diagonal of 60 arcminutes gives half a degree; with a margin of 1 the asteroid radius is 1.5
  // and the comet radius 20.5, or 60.5 with the larger margin.
  const double half = diagonalArcmin / 60.0 * 0.5;
  field->asteroid_radius = half + margin;
  field->comet_radius = 20.0 + half + (largerCometMargin ? 40.0 : 0.0);
}

bool IsKnownObjectCandidate(const OBJ_KNOWN& record, const KNOWN_OBJECT_FIELD& field) {
  if (record.source_key == kElementsSourceComet) {
    // This comes before the validity test, so such a comet is kept even when its position is not
    // marked valid.
    if (record.e > 0.9) return true;
    if (record.position_valid == 0) return false;
    return AngularSeparation(record.ra, record.dec, field.ra, field.dec) / 3600.0 <= field.comet_radius;
  }
  if (record.position_valid == 0) return false;
  if (record.source_key == kElementsSourceUncertainty) return true;
  return AngularSeparation(record.ra, record.dec, field.ra, field.dec) / 3600.0 <= field.asteroid_radius;
}

const OBJ_KNOWN* MatchKnownObject(const KNOWN_OBJECT_MATCH_LIMITS& limits, const ElementList& list,
                                  double* distance, double ra, double dec, double speed, double pa) {
  *distance = limits.match_distance * 60.0;
  const OBJ_KNOWN* best = nullptr;
  for (const OBJ_KNOWN& object : list) {
    const double d = AngularSeparation(object.ra, object.dec, ra, dec);
    // *distance is also the running limit: it starts at 90 arcseconds for the default 1.5
    // arcminutes and shrinks to the separation of each accepted object.
    if (d > *distance) continue;
    // The smaller of the two directions is the real difference: 350 against 10 gives 340 one way
    // and 20 the other, so 20 counts. Adding 720 keeps the arguments of fmod positive for angles
    // within a turn.
    const double paDifference = std::min(std::fmod(object.pa - pa + 720.0, 360.0),
                                         std::fmod(pa - object.pa + 720.0, 360.0));
    if (paDifference > limits.pa_tolerance) continue;
    if (std::fabs(object.speed - speed) > limits.speed_tolerance) continue;
    best = &object;
    *distance = d;
  }
  return best;
}
