// The star-catalogue settings record, its file "settings_starcatalog.dat" and the conversion of
// the older "vizier_conf.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr uint32_t kStarCatalogSettingsVersion = 0x20002;
constexpr uint32_t kStarCatalogSettingsVersion1 = 0x20001;  // read; lacks the minimum-count fields
constexpr uint32_t kVizierConfVersion = 0x20007;
constexpr const char* kStarCatalogSettingsName = "settings_starcatalog.dat";
constexpr const char* kVizierConfName = "vizier_conf.dat";

// Catalogue kinds; the catalogue code of a kind is 100 + kind.
constexpr int kCatalogKindCMC15 = 0;
constexpr int kCatalogKindAPASS = 1;
constexpr int kCatalogKindUCAC4 = 2;
constexpr int kCatalogKindGaiaDR2 = 3;
constexpr int kCatalogKindEDR3 = 4;
constexpr int kCatalogKindATLAS = 5;
constexpr int kCatalogKindCount = 6;

constexpr size_t kCatalogFolderSize = 4096;

struct SETTINGS_STARCATALOG {
  // Local trees: CMC15, APASS, UCAC4, Gaia DR2, ATLAS, Gaia EDR3 (see CatalogFolder).
  char folder[kCatalogKindCount][kCatalogFolderSize];
  char mirrorText[1024];      // the chosen VizieR mirror as the settings window shows it
  uint8_t valid;              // the settings were read from a file
  uint8_t loadAutomatically;
  uint8_t excludeOutsideRange;  // clamp the magnitude range to 0 ... 99 (else 0 ... 31)
  uint8_t online;             // query VizieR instead of the local tree
  uint8_t keepBrightest;      // keep only the brightest star of each region
  uint8_t padding25605[3];
  double minMag;
  double maxMag;
  int32_t regionSize;         // pixels
  int32_t kind;               // kCatalogKind...
  int32_t bandIndex;          // within the kind's bands
  int32_t filterIndex;        // 0 ... 13
  int32_t mirrorIndex;        // 0 ... 8
  uint8_t globalZeroPoint;    // compute the zero points of all images after a load
  uint8_t reserved25645[16419];
  int32_t minCountCheckOff;   // stored inverted against its check box
  int32_t minPhotometricStars;  // 0 means 5
  int32_t localAstrometryOff;
  int32_t fallbackOff;
  uint8_t photometryOption;
  uint8_t matchFilterToBand;
  uint8_t thirdOrderFitOff;
  uint8_t invalidatePlateSolutionOff;
  uint8_t reserved42084[4];

  void TerminateTexts();
};
static_assert(std::is_trivially_copyable_v<SETTINGS_STARCATALOG>);
static_assert(sizeof(SETTINGS_STARCATALOG) == 42088);
static_assert(offsetof(SETTINGS_STARCATALOG, folder) == 0);
static_assert(offsetof(SETTINGS_STARCATALOG, mirrorText) == 24576);
static_assert(offsetof(SETTINGS_STARCATALOG, valid) == 25600);
static_assert(offsetof(SETTINGS_STARCATALOG, excludeOutsideRange) == 25602);
static_assert(offsetof(SETTINGS_STARCATALOG, online) == 25603);
static_assert(offsetof(SETTINGS_STARCATALOG, keepBrightest) == 25604);
static_assert(offsetof(SETTINGS_STARCATALOG, minMag) == 25608);
static_assert(offsetof(SETTINGS_STARCATALOG, maxMag) == 25616);
static_assert(offsetof(SETTINGS_STARCATALOG, regionSize) == 25624);
static_assert(offsetof(SETTINGS_STARCATALOG, kind) == 25628);
static_assert(offsetof(SETTINGS_STARCATALOG, bandIndex) == 25632);
static_assert(offsetof(SETTINGS_STARCATALOG, filterIndex) == 25636);
static_assert(offsetof(SETTINGS_STARCATALOG, mirrorIndex) == 25640);
static_assert(offsetof(SETTINGS_STARCATALOG, globalZeroPoint) == 25644);
static_assert(offsetof(SETTINGS_STARCATALOG, minCountCheckOff) == 42064);
static_assert(offsetof(SETTINGS_STARCATALOG, minPhotometricStars) == 42068);
static_assert(offsetof(SETTINGS_STARCATALOG, localAstrometryOff) == 42072);
static_assert(offsetof(SETTINGS_STARCATALOG, fallbackOff) == 42076);
static_assert(offsetof(SETTINGS_STARCATALOG, photometryOption) == 42080);
static_assert(offsetof(SETTINGS_STARCATALOG, matchFilterToBand) == 42081);
static_assert(offsetof(SETTINGS_STARCATALOG, thirdOrderFitOff) == 42082);
static_assert(offsetof(SETTINGS_STARCATALOG, invalidatePlateSolutionOff) == 42083);

// The folder of a kind's local tree; null for an unknown kind.
char* CatalogFolder(SETTINGS_STARCATALOG& settings, int kind);
const char* CatalogFolder(const SETTINGS_STARCATALOG& settings, int kind);

// Zeroes the record and sets the defaults (valid flag off): exclusion, online and keep-brightest
// on, magnitudes 9 ... 20, regions of 25 pixels, UCAC4 with band index 1 (V).
void InitStarCatalogSettings(SETTINGS_STARCATALOG* settings);
// Defaults, then the file of the application-data folder (version 0x20002, or 0x20001 with the
// minimum-count fields cleared); without that file the older "vizier_conf.dat" is converted. True,
// with the valid flag set, when one of them was read; false with the defaults otherwise.
bool ReadStarCatalogSettings(SETTINGS_STARCATALOG* settings);
// The same from explicit paths.
bool ReadStarCatalogSettingsFile(const std::string& path, const std::string& vizierConfPath,
                                 SETTINGS_STARCATALOG* settings);
// Converts a "vizier_conf.dat" of version 0x20007 over the record; false, the record unchanged,
// for a missing, short or foreign file.
bool ConvertVizierConf(const std::string& path, SETTINGS_STARCATALOG* settings);
// Writes version word and record to the application-data folder through a temporary file.
bool WriteStarCatalogSettings(const SETTINGS_STARCATALOG& settings);
bool WriteStarCatalogSettingsFile(const std::string& path, const SETTINGS_STARCATALOG& settings);
