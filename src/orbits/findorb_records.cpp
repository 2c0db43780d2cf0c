// The form in which an orbit record describes its object.
#include "orbits/findorb_records.h"

FindOrbOrbitForm ClassifyFindOrbOrbit(const FINDORB_ORBIT& orbit) {
  for (double component : orbit.state) {
    if (component != 0.0) return FindOrbOrbitForm::kStateVector;
  }
  if (orbit.M != 0.0 && orbit.a != 0.0) return FindOrbOrbitForm::kMinorPlanet;
  return FindOrbOrbitForm::kComet;
}
