// Defaults of the aperture record.
#include "image/aperture_settings.h"

#include <cstring>

namespace {

void InitWithRadius(APERTURE_SETTINGS* s, double radius) {
  // Clearing the whole record first also zeroes the reserved bytes, so the stored bytes depend
  // only on the settings.
  std::memset(s, 0, sizeof(*s));
  for (int k = 0; k < 2; ++k) {
    s->radius1[k] = radius;
    s->radius2[k] = radius;
    s->rotation[k] = 0;
    s->deadZone[k] = 2;
    s->skyAnnulus[k] = 9;
    s->shape[k] = APERTURE_CIRCLE;
  }
  s->sameAperture = 1;
  s->largeAperture = 0;
}

}  // namespace

void InitApertureSettings(APERTURE_SETTINGS* s) { InitWithRadius(s, 4); }
void InitApertureSettingsWide(APERTURE_SETTINGS* s) { InitWithRadius(s, 10); }
void InitApertureSettingsSmall(APERTURE_SETTINGS* s) { InitWithRadius(s, 3); }

// Both indices must be 0 or 1, as nothing checks them. sameAperture and largeAperture belong to
// the whole record and stay as they are.
void CopyApertureElement(APERTURE_SETTINGS* s, int from, int to) {
  s->radius1[to] = s->radius1[from];
  s->radius2[to] = s->radius2[from];
  s->rotation[to] = s->rotation[from];
  s->deadZone[to] = s->deadZone[from];
  s->skyAnnulus[to] = s->skyAnnulus[from];
  s->shape[to] = s->shape[from];
}
