// The calibration settings record and its file.
#include "processing/settings_calibrate.h"

#include <cstring>
#include <span>

#include "core/settings_file.h"

namespace {

// The 0x20001 record ends before the fix-lines flag; the later fields keep their defaults.
void ConvertShortCalibrateRecord(std::span<const uint8_t> bytes, SETTINGS_CALIBRATE& record) {
  // The span must hold at least 12,336 bytes, as the length is not checked here. The copy ends
  // exactly where fixLines begins.
  std::memcpy(&record, bytes.data(), kCalibrateSettingsShortSize);
  auto* raw = reinterpret_cast<uint8_t*>(&record);
  for (size_t offset : SETTINGS_CALIBRATE::kFlagOffsets) {
    // Offsets 12336 and 12376 lie past the short record and are skipped; for the others a stored 7
    // becomes 1.
    if (offset < kCalibrateSettingsShortSize) raw[offset] = raw[offset] != 0 ? 1 : 0;
  }
  record.fixLines = 0;
  record.invertPixels = 0;
}

constexpr SettingsLayout<SETTINGS_CALIBRATE> kOlderCalibrateLayouts[] = {
    {kCalibrateSettingsVersionShort, kCalibrateSettingsShortSize, ConvertShortCalibrateRecord}};

}  // namespace

void InitCalibrateSettings(SETTINGS_CALIBRATE* s) {
  // Zero bytes already mean kCalibrateSkip for the three modes and empty text for the paths, so
  // only the scale needs a value of its own.
  std::memset(s, 0, sizeof(*s));
  s->scale = 1.0;
}

bool ReadCalibrateSettings(SETTINGS_CALIBRATE* s) {
  InitCalibrateSettings(s);
  return LoadSettings<SETTINGS_CALIBRATE>(kCalibrateSettingsFile, kCalibrateSettingsVersion, *s,
                                          kOlderCalibrateLayouts);
}

bool SaveCalibrateSettings(const SETTINGS_CALIBRATE& s) {
  return SaveSettings(kCalibrateSettingsFile, kCalibrateSettingsVersion, s);
}
