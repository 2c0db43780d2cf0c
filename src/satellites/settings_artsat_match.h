// Which satellite sources a track-matching query asks for and how close a satellite must come to
// a track to match it, in "settings_artsat_match.dat" of the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "satellites/artsat_pos.h"

constexpr uint32_t kArtSatMatchSettingsVersion = 0x20009;
inline constexpr const char* kArtSatMatchSettingsFile = "settings_artsat_match.dat";

// Tolerances of 0 or less switch their test off. ST: satellites of group code 301; Other: the
// rest; User: speed and direction for tracks from the user's own positions.
struct SETTINGS_ARTSAT_MATCH {
  double distST;       // arcminutes at closest approach
  double alongST;      // seconds
  double speedST;      // largest ratio of the rates
  double paST;         // degrees
  double distOther;
  double alongOther;
  double speedOther;
  double paOther;
  double speedUser;
  double paUser;
  uint8_t matchKnown;       // ask for the catalogue of known satellites
  uint8_t matchCustom;      // ask for the observer's TLEs marked for matching
  uint8_t matchClassified;  // ask for the list of classified satellites
  uint8_t reserved[61];
};
static_assert(sizeof(SETTINGS_ARTSAT_MATCH) == 144);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, distOther) == 32);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, speedUser) == 64);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, paUser) == 72);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, matchKnown) == 80);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, matchCustom) == 81);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, matchClassified) == 82);
static_assert(offsetof(SETTINGS_ARTSAT_MATCH, reserved) == 83);

void SetArtSatMatchDefaults(SETTINGS_ARTSAT_MATCH* settings);
// The defaults, then the file when its version word is 0x20009; true when the file was taken.
bool LoadArtSatMatchSettings(SETTINGS_ARTSAT_MATCH* settings);
// Writes the file; false when it cannot be written.
bool SaveArtSatMatchSettings(const SETTINGS_ARTSAT_MATCH& settings);

// One track against one satellite at the satellite's closest approach to it.
struct ARTSAT_MATCH_TEST {
  int32_t groupCode = 0;     // kArtSatGroupST selects the ST tolerances, else Other
  bool userTrack = false;    // a track made from the user's own positions takes the User speed and PA
  double separation = 0;     // arcminutes
  double timeOffset = 0;     // closest approach minus the track's time, seconds
  double satelliteRate = 0;  // arcseconds per minute
  double trackRate = 0;
  double satellitePA = 0;    // degrees
  double trackPA = 0;        // degrees; above 900 undefined
};

// Difference of two directions of motion in degrees, 0 to 180.
double PositionAngleDifference(double a, double b);
// The larger over the smaller rate (the smaller held at 0.00001 at least).
double ArtSatSpeedRatio(double satelliteRate, double trackRate);
// Whether the satellite matches the track under the settings: separation, timing, speed ratio and
// direction each within their tolerance (a tolerance of 0 or less passes everything). A user track
// without a defined direction is judged on separation and timing alone.
bool ArtSatMatchAccepts(const SETTINGS_ARTSAT_MATCH& settings, const ARTSAT_MATCH_TEST& test);
