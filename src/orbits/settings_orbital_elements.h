// SETTINGS_ORBITAL_ELEMENTS: where the element files come from and how known objects are searched
// and matched, kept in "conf_orbital_elements.dat" of the application-data folder (one file for
// all observatory profiles) as the version word 0x20001 followed by the 20592-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsOrbitalElementsFileName = "conf_orbital_elements.dat";
constexpr uint32_t kSettingsOrbitalElementsVersion = 0x20001;

// The element files' host: $NORVEX_MPC_HOST, else this one.
constexpr const char* kElementsHost = "www.minorplanetcenter.net";

#pragma pack(push, 1)
struct SETTINGS_ORBITAL_ELEMENTS {
  char asteroidUrl[4096];
  char cometUrl[4096];
  char customPath[4096];
  double windowMargin;       // degrees added to the half field diagonal for asteroids
  double matchDistance;      // arcminutes
  double matchSpeed;         // arcseconds per minute
  double matchPA;            // degrees
  uint8_t computePrecise;    // 1: final positions from the online service
  uint8_t reserved1[7];
  int64_t lastAsteroidDownload;  // UNIX seconds, 0 never
  int64_t lastCometDownload;
  char reserved2[4096];
  char reserved3[4096];
  double reserved4[4];
  int32_t settingsInteger;   // copied into position jobs
  int32_t autoUpdateIndex;   // 0 "Never", 1..6 "4 hours".."72 hours"
  int32_t reserved5[2];
  uint8_t largerCometMargin; // 1: 40 degrees more for comets
  uint8_t reserved6[7];

  void TerminateTexts() {
    asteroidUrl[sizeof(asteroidUrl) - 1] = '\0';
    cometUrl[sizeof(cometUrl) - 1] = '\0';
    customPath[sizeof(customPath) - 1] = '\0';
  }
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_ORBITAL_ELEMENTS) == 20592);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, cometUrl) == 4096);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, customPath) == 8192);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, windowMargin) == 12288);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, matchDistance) == 12296);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, matchSpeed) == 12304);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, matchPA) == 12312);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, computePrecise) == 12320);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, lastAsteroidDownload) == 12328);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, lastCometDownload) == 12336);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, reserved2) == 12344);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, reserved3) == 16440);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, reserved4) == 20536);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, settingsInteger) == 20568);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, autoUpdateIndex) == 20572);
static_assert(offsetof(SETTINGS_ORBITAL_ELEMENTS, largerCometMargin) == 20584);

// The defaults: the two addresses on the element host, the custom file "MPCORB.CUSTOM" of the
// application-data folder, margin 1.5 degrees, match 1.5', 1.0"/min and 30 degrees, precise
// positions on, never downloaded, no automatic update.
void ResetOrbitalElementsSettings(SETTINGS_ORBITAL_ELEMENTS& settings);
// The defaults, then the file; true only when the file exists with the version word 0x20001 and
// the whole record (which then comes entirely from the file).
bool LoadOrbitalElementsSettings(SETTINGS_ORBITAL_ELEMENTS& settings);
bool SaveOrbitalElementsSettings(const SETTINGS_ORBITAL_ELEMENTS& settings);
