// Defaults of the sky-background record.
#include "image/settings_sky_bkgnd.h"

#include <cstring>

void InitSkyBkgndSettings(SETTINGS_SKY_BKGND* s) {
  std::memset(s, 0, sizeof(*s));
  s->bExclude = 1;
  s->bQuads = 1;
  s->bOutlier = 1;
}
