// Star-catalogue settings: defaults, the settings file and the conversion of the older file.
#include "astrometry/settings_starcatalog.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// The older version carries the same bytes, but its minimum-count fields were never written.
void ConvertVersion1(std::span<const uint8_t> bytes, SETTINGS_STARCATALOG& record) {
  // The copy needs sizeof(record) bytes, the size listed for this version in the table below.
  std::memcpy(&record, bytes.data(), sizeof(record));
  // Zero in these two fields means that the check is on and that the minimum is the default of 5.
  record.minCountCheckOff = 0;
  record.minPhotometricStars = 0;
}

constexpr std::array<SettingsLayout<SETTINGS_STARCATALOG>, 1> kOlderStarCatalogLayouts = {{
    {kStarCatalogSettingsVersion1, sizeof(SETTINGS_STARCATALOG), ConvertVersion1},
}};

// "vizier_conf.dat" after its version word, packed: mirror, catalogue choice, two folders, three
// flag bytes, source mode, two magnitudes, region size and one further double.
constexpr size_t kVizierMirrorOffset = 0;
constexpr size_t kVizierChoiceOffset = 4;
// This comes to 8 + 8192 + 3 = 8203, an odd offset, so the integer there cannot be read through a
// plain aligned pointer.
constexpr size_t kVizierSourceModeOffset = 8 + 2 * kCatalogFolderSize + 3;
// The fields from the source mode on take 32 bytes, 8235 in all.
constexpr size_t kVizierBodySize = kVizierSourceModeOffset + 4 + 8 + 8 + 4 + 8;

// The folder slot of each kind: ATLAS and Gaia EDR3 are stored the other way round.
constexpr std::array<int, kCatalogKindCount> kFolderSlotOfKind = {0, 1, 2, 3, 5, 4};

}  // namespace

char* CatalogFolder(SETTINGS_STARCATALOG& settings, int kind) {
  if (kind < 0 || kind >= kCatalogKindCount) return nullptr;
  // Kind 4 (Gaia EDR3) maps to slot 5 and kind 5 (ATLAS) to slot 4; indexing folder by kind
  // directly would swap these two.
  return settings.folder[kFolderSlotOfKind[static_cast<size_t>(kind)]];
}

const char* CatalogFolder(const SETTINGS_STARCATALOG& settings, int kind) {
  // The cast is harmless because the other overload only computes an address and writes nothing.
  return CatalogFolder(const_cast<SETTINGS_STARCATALOG&>(settings), kind);
}

void SETTINGS_STARCATALOG::TerminateTexts() {
  // A text that fills its whole buffer loses its last byte to the terminator.
  for (auto& text : folder) text[kCatalogFolderSize - 1] = '\0';
  mirrorText[sizeof(mirrorText) - 1] = '\0';
}

void InitStarCatalogSettings(SETTINGS_STARCATALOG* s) {
  // Clearing the whole record also gives the padding and reserved bytes a fixed value, as they are
  // stored with it.
  std::memset(s, 0, sizeof(*s));
  s->excludeOutsideRange = 1;
  s->online = 1;
  s->keepBrightest = 1;
  s->minMag = 9.0;
  s->maxMag = 20.0;
  s->regionSize = 25;
  s->kind = kCatalogKindUCAC4;
  s->bandIndex = 1;
}

bool ConvertVizierConf(const std::string& path, SETTINGS_STARCATALOG* settings) {
  uint32_t version = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(path, kVizierBodySize, version, body)) return false;
  // The checks come before the first assignment, so a refused file leaves the record as it was.
  if (version != kVizierConfVersion || body.size() < kVizierBodySize) return false;
  const int32_t mirror = ReadLE<int32_t>(&body[kVizierMirrorOffset]);
  const int32_t choice = ReadLE<int32_t>(&body[kVizierChoiceOffset]);
  const int32_t sourceMode = ReadLE<int32_t>(&body[kVizierSourceModeOffset]);
  // Only source mode 0 means online; the catalogue choice then decides between UCAC4 and Gaia DR2.
  settings->online = sourceMode == 0 ? 1 : 0;
  settings->kind = choice != 0 ? kCatalogKindGaiaDR2 : kCatalogKindUCAC4;
  settings->bandIndex = choice != 0 ? 0 : 1;
  // Source modes 1 and 2 name the local catalogue themselves and overrule the choice: mode 1 with
  // choice 1 still gives UCAC4 with band index 1.
  if (sourceMode == 1) {
    settings->kind = kCatalogKindUCAC4;
    settings->bandIndex = 1;
  } else if (sourceMode == 2) {
    settings->kind = kCatalogKindGaiaDR2;
    settings->bandIndex = 0;
  }
  // Folders, magnitudes and region size of the old file are not taken over; the record keeps its
  // own.
  settings->mirrorIndex = mirror;
  settings->valid = 1;
  return true;
}

bool ReadStarCatalogSettingsFile(const std::string& path, const std::string& vizierConfPath,
                                 SETTINGS_STARCATALOG* settings) {
  InitStarCatalogSettings(settings);
  std::error_code ec;
  // The older file is tried only when the newer one does not exist. A newer file that cannot be
  // read gives false without a look at the older one.
  if (!std::filesystem::exists(path, ec)) return ConvertVizierConf(vizierConfPath, settings);
  if (!ReadSettingsFile(path, kStarCatalogSettingsVersion, *settings,
                        std::span<const SettingsLayout<SETTINGS_STARCATALOG>>(kOlderStarCatalogLayouts))) {
    return false;
  }
  // Set after the read, because the read replaces the record together with this flag.
  settings->valid = 1;
  return true;
}

bool ReadStarCatalogSettings(SETTINGS_STARCATALOG* settings) {
  return ReadStarCatalogSettingsFile(BuildSettingsFilePath(kStarCatalogSettingsName, false),
                                     BuildSettingsFilePath(kVizierConfName, false), settings);
}

bool WriteStarCatalogSettingsFile(const std::string& path, const SETTINGS_STARCATALOG& settings) {
  return WriteSettingsFile(path, kStarCatalogSettingsVersion, settings);
}

bool WriteStarCatalogSettings(const SETTINGS_STARCATALOG& settings) {
  return WriteStarCatalogSettingsFile(BuildSettingsFilePath(kStarCatalogSettingsName, false), settings);
}
