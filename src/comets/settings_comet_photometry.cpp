// Reading, writing and converting the coma photometry's settings; the aperture radii they define.
#include "comets/settings_comet_photometry.h"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// Keeps the coma photometry's settings as one fixed-layout record, read from and written to a file
// in the application-data folder. Loading starts from the defaults and passes a table of older
// layouts, whose entry converts a 0x20017 record field by field. The radius functions turn the
// stored coma, dead-zone and annulus sizes into nested circles by adding them up and applying one
// common scale factor; ApplyLockAspect rewrites those sizes when their proportions are locked.
std::string SettingsPath() { return GetAppDataDir() + "/" + kCometPhotometrySettingsFile; }

// The 0x20017 layout: one 256-byte name, then the doubles and int32 of the current layout from
// deltaAU to starRemovalMethod at 256, the two display flags at 348 and 349.
void ConvertOldLayout(std::span<const uint8_t> bytes, SETTINGS_COMET_PHOTOMETRY& record) {
  constexpr size_t kShift = 256;
  const uint8_t* base = bytes.data();
  double* doubles[] = {&record.deltaAU, &record.rAU, &record.reservedSunMag, &record.ignoreRadius,
                       &record.coefficient, &record.coma, &record.deadZone, &record.skyAnnulus};
  // The old layout has one name less, so deltaAU sits at 512 - 256 = 256. Both pointer arrays must
  // stay in file order: eight doubles bring offset to 320, and seven int32 values bring it to 348,
  // where the flags begin.
  size_t offset = offsetof(SETTINGS_COMET_PHOTOMETRY, deltaAU) - kShift;
  for (double* value : doubles) {
    *value = ReadLE<double>(base + offset);
    offset += 8;
  }
  int32_t* ints[] = {&record.extinctionSeason, &record.extinctionUse, &record.showRadius, &record.units,
                     &record.scaleFactorIndex, &record.skyMethod, &record.starRemovalMethod};
  for (int32_t* value : ints) {
    *value = ReadLE<int32_t>(base + offset);
    offset += 4;
  }
  record.displayAperture = base[348];
  record.displayText = base[349];
}

constexpr std::array<SettingsLayout<SETTINGS_COMET_PHOTOMETRY>, 1> kOlderLayouts{
    {{kCometPhotometrySettingsOldVersion, kCometPhotometrySettingsOldSize, &ConvertOldLayout}}};

}  // namespace

SETTINGS_COMET_PHOTOMETRY MakeDefaultCometPhotometrySettings() {
  SETTINGS_COMET_PHOTOMETRY settings{};
  settings.reservedSunMag = -27.09;
  settings.ignoreRadius = 7.0;
  settings.coefficient = 3.0;
  settings.coma = 50.0;
  settings.deadZone = 20.0;
  settings.skyAnnulus = 20.0;
  settings.extinctionUse = 1;
  settings.showRadius = 1;
  settings.units = COMET_UNITS_PIXELS;
  settings.starRemovalMethod = 2;
  settings.displayAperture = 1;
  settings.displayText = 1;
  return settings;
}

bool LoadCometPhotometrySettings(SETTINGS_COMET_PHOTOMETRY* settings) {
  *settings = MakeDefaultCometPhotometrySettings();
  return ReadSettingsFile(SettingsPath(), kCometPhotometrySettingsVersion, *settings,
                          std::span<const SettingsLayout<SETTINGS_COMET_PHOTOMETRY>>(kOlderLayouts));
}

bool SaveCometPhotometrySettings(const SETTINGS_COMET_PHOTOMETRY& settings) {
  return WriteSettingsFile(SettingsPath(), kCometPhotometrySettingsVersion, settings);
}

double CometScaleFactor(int32_t index) {
  constexpr double kFactors[] = {1, 2, 3, 5, 10, 20, 40, 50};
  return index >= 0 && index < 8 ? kFactors[index] : 1.0;
}

double CometComaRadius(const SETTINGS_COMET_PHOTOMETRY& settings) {
  return settings.coma * CometScaleFactor(settings.scaleFactorIndex);
}

double CometDeadZoneRadius(const SETTINGS_COMET_PHOTOMETRY& settings) {
  return (settings.coma + settings.deadZone) * CometScaleFactor(settings.scaleFactorIndex);
}

double CometSkyRadius(const SETTINGS_COMET_PHOTOMETRY& settings) {
  // With the default sizes 50, 20 and 20 and index 0 the three radii are 50, 70 and 90; index 3
  // multiplies by 5 and gives 250, 350 and 450.
  return (settings.coma + settings.deadZone + settings.skyAnnulus) * CometScaleFactor(settings.scaleFactorIndex);
}

void ApplyLockAspect(SETTINGS_COMET_PHOTOMETRY* settings, int changed) {
  if (!settings->lockAspect) return;
  double unit = 0;
  switch (changed) {
    // The changed field fixes the unit and all three sizes follow from it: a coma of 60 gives unit
    // 20, so a dead zone of 20 and a sky annulus of 80. An unknown code leaves the sizes as they
    // are.
    case 0: unit = settings->coma / 3.0; break;
    case 1: unit = settings->deadZone; break;
    case 2: unit = settings->skyAnnulus / 4.0; break;
    default: return;
  }
  settings->coma = 3.0 * unit;
  settings->deadZone = unit;
  settings->skyAnnulus = 4.0 * unit;
}
