// The pseudo-flat settings record and its file.
#include "processing/settings_pseudo_flat.h"

#include <cstring>

#include "core/settings_file.h"

void InitPseudoFlatSettings(SETTINGS_PSEUDO_FLAT* s) {
  // Clears the three padding bytes as well, since they are written to the file with the rest.
  std::memset(s, 0, sizeof(*s));
  s->bMaintainBkgnd = 1;
  s->nNewBkgndLevel = 5000;
  s->nOrderStatistic = 33;
  s->nWindowWidth = 41;
  s->nNumPasses = 3;
}

// Sets no defaults itself, so an uninitialised record would stay uninitialised when the load
// fails.
bool LoadPseudoFlatSettings(SETTINGS_PSEUDO_FLAT* s) {
  return LoadSettings(kPseudoFlatSettingsFile, kPseudoFlatSettingsVersion, *s);
}

bool SavePseudoFlatSettings(const SETTINGS_PSEUDO_FLAT& s) {
  return SaveSettings(kPseudoFlatSettingsFile, kPseudoFlatSettingsVersion, s);
}
