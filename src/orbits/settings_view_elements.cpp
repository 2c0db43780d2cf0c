// The orbital-elements view's record, its file and its orbit.
#include "orbits/settings_view_elements.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps one orbit between runs and converts it to and from the orbit record. The record's type
// decides which fields OrbitFromViewElements copies, while FillViewElementsFromOrbit works the
// other way and picks the type from the orbit's own values. Reading sets the defaults before it
// opens the file, so the caller's record is filled whatever the result.
std::string ViewElementsPath() { return GetAppDataDir() + "/" + kSettingsViewElementsFileName; }

}  // namespace

void SetViewElementsDefaults(SETTINGS_FINDORB_VIEW_ELEMENTS* settings) {
  std::memset(settings, 0, sizeof(*settings));
  settings->type = kViewElementsMinorPlanet;
}

bool ReadViewElementsSettings(SETTINGS_FINDORB_VIEW_ELEMENTS* settings) {
  SetViewElementsDefaults(settings);
  return ReadSettingsFile(ViewElementsPath(), kSettingsViewElementsVersion, *settings);
}

bool WriteViewElementsSettings(const SETTINGS_FINDORB_VIEW_ELEMENTS& settings) {
  return WriteSettingsFile(ViewElementsPath(), kSettingsViewElementsVersion, settings);
}

FINDORB_ORBIT OrbitFromViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& s) {
  FINDORB_ORBIT orbit;
  // Fields that the chosen type does not copy stay zero: a comet, for instance, goes out with a,
  // M, H and G at 0.
  std::memset(&orbit, 0, sizeof(orbit));
  std::snprintf(orbit.name, sizeof(orbit.name), "CustomElements");
  orbit.elements_epoch_jd = s.epoch;
  switch (s.type) {
    case kViewElementsComet:
      orbit.q = s.q;
      orbit.e = s.e;
      orbit.i = s.i;
      orbit.w = s.w;
      orbit.node = s.node;
      orbit.perihelion_jd = s.perihelion_jd;
      break;
    case kViewElementsStateVector:
      std::memcpy(orbit.state, s.vector, sizeof(orbit.state));
      // The vector has an epoch of its own, apart from the elements' epoch set above for every
      // type.
      orbit.epoch_jd = s.vector_epoch;
      orbit.perihelion_jd = s.perihelion_jd;
      orbit.H = s.H;
      orbit.G = s.G;
      break;
    // Any type other than 101 and 102 lands here, an unknown number included.
    default:
      orbit.M = s.M;
      orbit.a = s.a;
      orbit.e = s.e;
      orbit.i = s.i;
      orbit.w = s.w;
      orbit.node = s.node;
      orbit.H = s.H;
      orbit.G = s.G;
      break;
  }
  return orbit;
}

void FillViewElementsFromOrbit(SETTINGS_FINDORB_VIEW_ELEMENTS* s, const FINDORB_ORBIT& orbit) {
  std::memcpy(s->vector, orbit.state, sizeof(s->vector));
  s->vector_epoch = orbit.epoch_jd;
  s->epoch = orbit.elements_epoch_jd;
  s->e = orbit.e;
  s->i = orbit.i;
  s->w = orbit.w;
  s->node = orbit.node;
  s->H = orbit.H;
  s->G = orbit.G;
  s->q = orbit.q;
  s->perihelion_jd = orbit.perihelion_jd;
  // With M = 12 and a = 2.5 the record becomes a minor planet; with M = 0 or a = -3 it becomes a
  // comet, and a and M are stored as 0.
  if (orbit.M == 0 || orbit.a < 0) {
    s->type = kViewElementsComet;
    s->a = 0;
    s->M = 0;
  } else {
    s->type = kViewElementsMinorPlanet;
    s->M = orbit.M;
    s->a = orbit.a;
  }
}
