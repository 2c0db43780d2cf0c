// Defaults of the sky-background record and its settings file.
#include "image/settings_sky_bkgnd.h"

#include <cstring>

#include "core/settings_file.h"

// Sets up, loads and saves the sky-background record; loading starts from these defaults, and the
// memset also clears the padding, which is stored with the rest.
void InitSkyBkgndSettings(SETTINGS_SKY_BKGND* s) {
  std::memset(s, 0, sizeof(*s));
  s->bExclude = 1;
  s->bQuads = 1;
  s->bOutlier = 1;
}

bool LoadSkyBkgndSettings(SETTINGS_SKY_BKGND* s) {
  InitSkyBkgndSettings(s);
  return LoadSettings(kSkyBkgndSettingsFile, kSkyBkgndSettingsVersion, *s);
}

bool SaveSkyBkgndSettings(const SETTINGS_SKY_BKGND& s) {
  return SaveSettings(kSkyBkgndSettingsFile, kSkyBkgndSettingsVersion, s);
}
