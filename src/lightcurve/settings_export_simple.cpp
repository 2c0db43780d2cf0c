// The three-column export's settings file.
#include "lightcurve/settings_export_simple.h"

#include <array>
#include <cstring>

#include "core/settings_file.h"

namespace {

// Loads and saves the three-column export's options through the shared settings routines, with one
// converter for the older 8-byte layout. The converter fills only the separator and the time kind
// and leaves the two flags as it finds them.
void ConvertExportSimpleFirst(std::span<const uint8_t> bytes, SETTINGS_EXPORT_SIMPLE& settings) {
  std::memcpy(&settings.separator, bytes.data(), 4);
  std::memcpy(&settings.timeKind, bytes.data() + 4, 4);
}

constexpr std::array<SettingsLayout<SETTINGS_EXPORT_SIMPLE>, 1> kExportSimpleLayouts = {
    {{kSettingsFirstVersion, 8, &ConvertExportSimpleFirst}}};

}  // namespace

SETTINGS_EXPORT_SIMPLE LoadSettingsExportSimple() {
  // The member initialisers supply the defaults, which are returned wherever the load writes
  // nothing.
  SETTINGS_EXPORT_SIMPLE settings;
  LoadSettings(kSettingsExportSimpleFile, kSettingsExportSimpleVersion, settings,
               std::span<const SettingsLayout<SETTINGS_EXPORT_SIMPLE>>(kExportSimpleLayouts));
  return settings;
}

bool SaveSettingsExportSimple(const SETTINGS_EXPORT_SIMPLE& settings) {
  return SaveSettings(kSettingsExportSimpleFile, kSettingsExportSimpleVersion, settings);
}
