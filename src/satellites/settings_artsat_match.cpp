// The satellite-match settings record.
#include "satellites/settings_artsat_match.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

void SetArtSatMatchDefaults(SETTINGS_ARTSAT_MATCH* s) {
  std::memset(s, 0, sizeof(*s));
  s->distST = 80.0;
  s->alongST = 120.0;
  s->speedST = 1.2;
  s->paST = 15.0;
  s->distOther = 80.0;
  s->alongOther = 300.0;
  s->speedOther = 1.3;
  s->paOther = 30.0;
  s->speedUser = 2.0;
  s->paUser = 45.0;
  s->matchKnown = 1;
  s->matchCustom = 0;
  s->matchClassified = 1;
}

bool LoadArtSatMatchSettings(SETTINGS_ARTSAT_MATCH* settings) {
  SetArtSatMatchDefaults(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kArtSatMatchSettingsFile, false), kArtSatMatchSettingsVersion,
                          *settings);
}

bool SaveArtSatMatchSettings(const SETTINGS_ARTSAT_MATCH& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kArtSatMatchSettingsFile, false), kArtSatMatchSettingsVersion,
                           settings);
}
