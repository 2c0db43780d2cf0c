// SETTINGS_COMET_PHOTOMETRY, the coma photometry's settings, kept in "settings_comet_photometry.dat"
// of the application-data folder after the version word 0x20018 (0x20017 files are converted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kCometPhotometrySettingsFile = "settings_comet_photometry.dat";
constexpr uint32_t kCometPhotometrySettingsVersion = 0x20018;
constexpr uint32_t kCometPhotometrySettingsOldVersion = 0x20017;
constexpr size_t kCometPhotometrySettingsOldSize = 408;

// Units of the aperture sizes.
constexpr int32_t COMET_UNITS_PIXELS = 100;
constexpr int32_t COMET_UNITS_ARCMIN = 101;
constexpr int32_t COMET_UNITS_KM = 102;

struct SETTINGS_COMET_PHOTOMETRY {
  char cometName[256];  // designation (short name)
  char longName[256];
  double deltaAU;  // comet-Earth distance
  double rAU;      // comet-Sun distance
  double reservedSunMag;  // written with its default, never read
  double ignoreRadius;    // star removal leaves pixels closer to the origin than this (px)
  double coefficient;     // star removal band width in units of (Q3 - median)
  double coma;            // coma radius, slider units
  double deadZone;        // dead-zone width, slider units
  double skyAnnulus;      // sky-annulus width, slider units
  int32_t extinctionSeason;  // 0 average, 1 winter, 2 summer
  int32_t extinctionUse;     // 0 never, 1 below 10 deg, 2 always
  int32_t showRadius;        // 1 radii, 0 diameters
  int32_t units;             // COMET_UNITS_*
  int32_t scaleFactorIndex;  // into 1, 2, 3, 5, 10, 20, 40, 50
  int32_t skyMethod;         // 0 sky annulus, 1 drawn region / typed value
  int32_t starRemovalMethod;
  uint8_t displayAperture;
  uint8_t displayText;
  uint8_t reserved1[34];
  uint8_t lockAspect;  // coma : dead zone : sky annulus = 3 : 1 : 4
  uint8_t reserved2[23];

  void TerminateTexts() {
    cometName[255] = '\0';
    longName[255] = '\0';
  }
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COMET_PHOTOMETRY>);
static_assert(sizeof(SETTINGS_COMET_PHOTOMETRY) == 664);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, deltaAU) == 512);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, skyAnnulus) == 568);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, extinctionSeason) == 576);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, starRemovalMethod) == 600);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, displayAperture) == 604);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, displayText) == 605);
static_assert(offsetof(SETTINGS_COMET_PHOTOMETRY, lockAspect) == 640);

SETTINGS_COMET_PHOTOMETRY MakeDefaultCometPhotometrySettings();
// The defaults, then the file's record (a 0x20017 file converted: names empty, lock off); true when
// a known version was read.
bool LoadCometPhotometrySettings(SETTINGS_COMET_PHOTOMETRY* settings);
bool SaveCometPhotometrySettings(const SETTINGS_COMET_PHOTOMETRY& settings);

// The scale factor of a stored index; 1 for an index outside 0-7.
double CometScaleFactor(int32_t index);
// R_coma, R_dead and R_sky in pixels: the cumulative radii of coma, dead zone and sky annulus.
double CometComaRadius(const SETTINGS_COMET_PHOTOMETRY& settings);
double CometDeadZoneRadius(const SETTINGS_COMET_PHOTOMETRY& settings);
double CometSkyRadius(const SETTINGS_COMET_PHOTOMETRY& settings);
// Keeps coma : dead zone : sky annulus = 3 : 1 : 4 from the field just set (0 coma, 1 dead zone,
// 2 sky annulus) when lockAspect is on.
void ApplyLockAspect(SETTINGS_COMET_PHOTOMETRY* settings, int changed);
