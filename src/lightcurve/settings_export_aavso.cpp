// The AAVSO export's settings file.
#include "lightcurve/settings_export_aavso.h"

#include <array>
#include <cstring>

#include "core/settings_file.h"

namespace {

// The first layout: the three identifiers, the airmass flag, the positions, the hemispheres, the
// filter, date type and filter mode, and the chart override at 1376.
void ConvertExportAavsoFirst(std::span<const uint8_t> bytes, SETTINGS_EXPORT_AAVSO& s) {
  // The old layout has no notes block, so the fields after chartIdent sit 2048 bytes lower than in
  // the struct: airmass at 2816 - 2048 = 768, filter at 2858 - 2048 = 810. The notes and the three
  // flags after chartOverride are not written here and keep what s already held.
  const uint8_t* b = bytes.data();
  std::memcpy(s.obsCode, b, 256);
  std::memcpy(s.starIdent, b + 256, 256);
  std::memcpy(s.chartIdent, b + 512, 256);
  s.airmass = b[768] != 0;
  // Copied bytewise, because the byte buffer promises no alignment for a double.
  std::memcpy(&s.longitude, b + 776, 8);
  std::memcpy(&s.latitude, b + 784, 8);
  std::memcpy(&s.ra, b + 792, 8);
  std::memcpy(&s.dec, b + 800, 8);
  s.north = b[808] != 0;
  s.east = b[809] != 0;
  std::memcpy(s.filter, b + 810, 550);
  std::memcpy(&s.dateType, b + 1360, 4);
  std::memcpy(&s.filterMode, b + 1364, 4);
  s.chartOverride = b[1376] != 0;
}

constexpr std::array<SettingsLayout<SETTINGS_EXPORT_AAVSO>, 1> kExportAavsoLayouts = {
    {{kSettingsExportAavsoFirstVersion, 1384, &ConvertExportAavsoFirst}}};

}  // namespace

// Cuts each text at its array's end: a code filling all 256 bytes loses its last one, a shorter
// one is unchanged.
void SETTINGS_EXPORT_AAVSO::TerminateTexts() {
  obsCode[sizeof obsCode - 1] = '\0';
  starIdent[sizeof starIdent - 1] = '\0';
  chartIdent[sizeof chartIdent - 1] = '\0';
  notes[sizeof notes - 1] = '\0';
  filter[sizeof filter - 1] = '\0';
}

SETTINGS_EXPORT_AAVSO DefaultSettingsExportAavso() {
  SETTINGS_EXPORT_AAVSO s{};
  std::strcpy(s.notes, kAavsoDefaultNotes);
  return s;
}

SETTINGS_EXPORT_AAVSO LoadSettingsExportAavso() {
  // The load's result is not checked, so the defaults must be in place first.
  SETTINGS_EXPORT_AAVSO s = DefaultSettingsExportAavso();
  LoadSettings(kSettingsExportAavsoFile, kSettingsExportAavsoVersion, s,
               std::span<const SettingsLayout<SETTINGS_EXPORT_AAVSO>>(kExportAavsoLayouts));
  return s;
}

bool SaveSettingsExportAavso(const SETTINGS_EXPORT_AAVSO& settings) {
  return SaveSettings(kSettingsExportAavsoFile, kSettingsExportAavsoVersion, settings);
}
