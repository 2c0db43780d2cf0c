// Reading and writing the tracker's general settings files.
#include "tracking/settings_tracker.h"

#include <array>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Moves the track count and two settings records between memory and their versioned files. Loading
// a SETTINGS_TRACKER resets it, then reads the file with a table of older layouts, whose
// converters copy the bytes and replace the fields those versions did not store. The reset and the
// converters share these four constants, so a 0x20003 file ends with the same thresholds as no
// file at all.
constexpr double kDefaultHighPct = 90.0;
constexpr double kDefaultMediumPct = 50.0;
constexpr double kDefaultLowPct = 25.0;
constexpr double kDefaultMinMovement = 5.0;

std::string AppDataFile(const char* name) { return BuildSettingsFilePath(name, false); }

void CopyAll(std::span<const uint8_t> bytes, SETTINGS_TRACKER& settings) {
  // Takes the full 96 bytes without looking at the span's length, so the caller must supply that
  // many.
  std::memcpy(&settings, bytes.data(), sizeof settings);
}

// Files of 0x20003 predate the stored thresholds and minimum movement.
void ConvertWithoutThresholds(std::span<const uint8_t> bytes, SETTINGS_TRACKER& settings) {
  // The copy has to come first, or it would overwrite the four defaults set below.
  CopyAll(bytes, settings);
  settings.highPct = kDefaultHighPct;
  settings.mediumPct = kDefaultMediumPct;
  settings.lowPct = kDefaultLowPct;
  settings.minMovement = kDefaultMinMovement;
}

// Files of 0x20004 and 0x20005 predate the stored minimum movement.
void ConvertWithoutMinMovement(std::span<const uint8_t> bytes, SETTINGS_TRACKER& settings) {
  CopyAll(bytes, settings);
  // The thresholds stay as stored: a file with 80, 50 and 20 keeps them and only gets 5.0 here.
  settings.minMovement = kDefaultMinMovement;
}

// 0x20006 is not listed: such files are ignored.
const std::array<SettingsLayout<SETTINGS_TRACKER>, 3> kOlderTrackerLayouts = {{
    {0x20003, sizeof(SETTINGS_TRACKER), ConvertWithoutThresholds},
    {0x20004, sizeof(SETTINGS_TRACKER), ConvertWithoutMinMovement},
    {0x20005, sizeof(SETTINGS_TRACKER), ConvertWithoutMinMovement},
}};

}  // namespace

void ResetSettingsTracker(SETTINGS_TRACKER& settings) {
  // Zeroing the whole record also gives the reserved bytes a defined value.
  std::memset(&settings, 0, sizeof settings);
  settings.autoSave = 1;
  settings.reserved4 = 1;
  for (double& v : settings.reserved8) v = 1.0;
  settings.highPct = kDefaultHighPct;
  settings.mediumPct = kDefaultMediumPct;
  settings.lowPct = kDefaultLowPct;
  settings.minMovement = kDefaultMinMovement;
}

bool LoadSettingsTracker(SETTINGS_TRACKER& settings) {
  ResetSettingsTracker(settings);
  return ReadSettingsFile(AppDataFile(kSettingsTrackerFileName), kSettingsTrackerVersion, settings,
                          std::span<const SettingsLayout<SETTINGS_TRACKER>>(kOlderTrackerLayouts));
}

bool SaveSettingsTracker(const SETTINGS_TRACKER& settings) {
  return WriteSettingsFile(AppDataFile(kSettingsTrackerFileName), kSettingsTrackerVersion, settings);
}

bool LoadMaxTracks(int32_t& count) {
  return ReadSettingsFile(AppDataFile(kMaxTracksFileName), kMaxTracksVersion, count);
}

bool SaveMaxTracks(int32_t count) {
  return WriteSettingsFile(AppDataFile(kMaxTracksFileName), kMaxTracksVersion, count);
}

bool LoadSettingsTracker3(SETTINGS_TRACKER3& settings, const OverrideBoolLookup& overrideBool) {
  std::memset(&settings, 0, sizeof settings);
  // The result is held until the end because the override applies even when no file was read.
  const bool read = ReadSettingsFile(AppDataFile(kSettingsTracker3FileName), kSettingsTracker3Version, settings);
  bool usePrimary = false;
  // An empty std::function tests false, which covers the default argument; calling it would throw.
  if (overrideBool && overrideBool("SVM_USE_PRIMARY_MODEL", usePrimary)) {
    // The key asks for the primary model while the field selects the secondary, hence the
    // inversion.
    settings.useSecondaryModel = usePrimary ? 0 : 1;
  }
  return read;
}

bool SaveSettingsTracker3(const SETTINGS_TRACKER3& settings) {
  return WriteSettingsFile(AppDataFile(kSettingsTracker3FileName), kSettingsTracker3Version, settings);
}
