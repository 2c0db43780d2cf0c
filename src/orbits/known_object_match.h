// Choosing known objects: which computed records can stand in the field, and which prediction
// matches a measured position and motion.
#pragma once

#include "orbits/obj_known.h"

// The field of a position computation: its centre and search radii in degrees.
struct KNOWN_OBJECT_FIELD {
  double ra = 0, dec = 0;
  double asteroid_radius = 30.0;
  double comet_radius = 30.0;
};

// Search radii of a field of the given diagonal (arcminutes; 0 or less when the image has no
// field size): half the diagonal plus the margin for asteroids and plus 20 degrees (60 with the
// larger comet margin) for comets; 30 degrees for both without a field size.
void SetKnownObjectRadii(KNOWN_OBJECT_FIELD* field, double diagonalArcmin, double margin,
                         bool largerCometMargin);

// Whether a record with computed position is a candidate of the field: comets with e > 0.9 always;
// other records only with a valid position, uncertainty orbits at any distance, comets within the
// comet radius and the rest within the asteroid radius.
bool IsKnownObjectCandidate(const OBJ_KNOWN& record, const KNOWN_OBJECT_FIELD& field);

// The tolerances of matching.
struct KNOWN_OBJECT_MATCH_LIMITS {
  double match_distance = 1.5;  // arcminutes
  double speed_tolerance = 1.0;  // arcseconds per minute
  double pa_tolerance = 30.0;    // degrees
};

// The object of the list nearest to (ra, dec) within the match distance whose speed and position
// angle lie within the tolerances; among equal distances the later one. *distance := its distance
// in arcseconds, or the match distance in arcseconds when none matched (result null).
const OBJ_KNOWN* MatchKnownObject(const KNOWN_OBJECT_MATCH_LIMITS& limits, const ElementList& list,
                                  double* distance, double ra, double dec, double speed, double pa);
