// The satellite-match settings record.
#include "satellites/settings_artsat_match.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps the tolerances for matching a satellite to an observed track in a settings file and
// applies them. Loading starts from the defaults, so the record is usable even when no file is
// taken. The accept test picks a tolerance set by group code, puts the user speed and angle in
// their place for a user track, then checks timing, separation, speed ratio and direction in turn.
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

double PositionAngleDifference(double a, double b) {
  // The 1440 keeps both dividends positive, because fmod keeps the sign of its dividend. For 350
  // and 10 the two remainders are 340 and 20, and the smaller, 20, is the turn across north.
  return std::min(std::fmod(a - b + 1440.0, 360.0), std::fmod(b - a + 1440.0, 360.0));
}

double ArtSatSpeedRatio(double satelliteRate, double trackRate) {
  // The floor avoids division by zero: rates 0 and 60 give 6000000, which fails any ordinary
  // tolerance.
  return std::max(satelliteRate, trackRate) / std::max(std::min(satelliteRate, trackRate), 0.00001);
}

namespace {

// A tolerance of 0 or less switches its test off.
bool WithinArtSatTolerance(double value, double tolerance) { return tolerance <= 0 || value <= tolerance; }

}  // namespace

bool ArtSatMatchAccepts(const SETTINGS_ARTSAT_MATCH& s, const ARTSAT_MATCH_TEST& t) {
  const bool st = t.groupCode == kArtSatGroupST;
  const double distance = st ? s.distST : s.distOther;
  const double along = st ? s.alongST : s.alongOther;
  double speed = st ? s.speedST : s.speedOther;
  double pa = st ? s.paST : s.paOther;
  bool motionTests = true;
  // Only speed and direction change here; distance and timing stay those of the satellite's group.
  if (t.userTrack) {
    speed = s.speedUser;
    pa = s.paUser;
    motionTests = t.trackPA <= 900.0;
  }
  if (!WithinArtSatTolerance(std::fabs(t.timeOffset), along)) return false;
  if (!WithinArtSatTolerance(t.separation, distance)) return false;
  if (!motionTests) return true;
  return WithinArtSatTolerance(ArtSatSpeedRatio(t.satelliteRate, t.trackRate), speed) &&
         WithinArtSatTolerance(PositionAngleDifference(t.satellitePA, t.trackPA), pa);
}
