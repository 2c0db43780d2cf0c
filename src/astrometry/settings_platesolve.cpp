// Plate-solve settings: defaults, the file layouts and the override keys.
#include "astrometry/settings_platesolve.h"

#include <array>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// Fills the plate-solve record in layers: built-in defaults, then the settings file, then the
// overrides of an unattended run, each layer replacing what the one before it set. Files of older
// versions pass through a converter chosen by version and size from kOlderPlateSolveLayouts. The
// converters copy field by field, since the flags and the position source moved between layouts.
constexpr uint32_t kVersion8 = 0x20008;
constexpr uint32_t kVersion7 = 0x20007;
constexpr uint32_t kVersion6 = 0x20006;

// The fields that every older layout keeps at the current offsets: the three doubles at 32 and
// the bytes 56 ... 58.
void ReadCommonTail(std::span<const uint8_t> b, SETTINGS_PLATESOLVE& r) {
  r.scaleLower = ReadLE<double>(&b[0]);
  r.scaleUpper = ReadLE<double>(&b[8]);
  r.downsample = ReadLE<int32_t>(&b[20]);
  r.mode = ReadLE<int32_t>(&b[24]);
  r.expectedRa = ReadLE<double>(&b[32]);
  r.expectedDec = ReadLE<double>(&b[40]);
  r.searchRadius = ReadLE<double>(&b[48]);
  r.expectedValid = b[56];
  r.narrowSearch = b[57];
  r.reserved58 = b[58];
}

void ConvertVersion8(std::span<const uint8_t> b, SETTINGS_PLATESOLVE& r) {
  ReadCommonTail(b, r);
  r.reserved16 = b[16];
  r.solveAll = b[17];
  r.refImage = ReadLE<int32_t>(&b[28]);
  std::memset(r.positionText, 0, sizeof(r.positionText));
  std::memset(r.reserved315, 0, sizeof(r.reserved315));
  // The position source sat at byte 100 of the 120-byte record and is at 612 now.
  r.positionSource = ReadLE<int32_t>(&b[100]);
}

void ConvertVersion7(std::span<const uint8_t> b, SETTINGS_PLATESOLVE& r) {
  // This layout sets no refImage, positionText or positionSource; they keep what r holds on entry.
  ReadCommonTail(b, r);
  r.reserved16 = b[17];
  // The stored flag has the opposite sense: 0 becomes solveAll = 1, and 1 becomes 0.
  r.solveAll = b[18] ^ 1;
}

void ConvertVersion6(std::span<const uint8_t> b, SETTINGS_PLATESOLVE& r) {
  ConvertVersion7(b, r);
  // Must follow ConvertVersion7, which assigns the mode: a stored 0 becomes 1 (Standard), a stored
  // 1 becomes 2 (Extended).
  r.mode += 1;  // that layout counted the modes from 0, without Auto
}

constexpr std::array<SettingsLayout<SETTINGS_PLATESOLVE>, 3> kOlderPlateSolveLayouts = {{
    {kVersion8, 120, ConvertVersion8},
    {kVersion7, 64, ConvertVersion7},
    {kVersion6, 64, ConvertVersion6},
}};

}  // namespace

void InitPlateSolveSettings(SETTINGS_PLATESOLVE* s) {
  // The clearing starts behind the two scale doubles, which are assigned next. It leaves solveAll
  // at 0 and both downsample and mode on Auto.
  std::memset(reinterpret_cast<uint8_t*>(s) + 16, 0, sizeof(*s) - 16);
  s->scaleLower = 0.2;
  s->scaleUpper = 10.0;
  s->reserved16 = 1;
  s->refImage = kRefImageFirst;
  s->searchRadius = 15.0;
  s->narrowSearch = 1;
}

bool ReadPlateSolveSettingsFile(const std::string& path, SETTINGS_PLATESOLVE* settings) {
  return ReadSettingsFile(path, kPlateSolveSettingsVersion, *settings,
                          std::span<const SettingsLayout<SETTINGS_PLATESOLVE>>(kOlderPlateSolveLayouts));
}

bool WritePlateSolveSettingsFile(const std::string& path, const SETTINGS_PLATESOLVE& settings) {
  return WriteSettingsFile(path, kPlateSolveSettingsVersion, settings);
}

void ApplyPlateSolveOverrides(SETTINGS_PLATESOLVE* s, const PlateSolveOverrideSource& overrides) {
  overrides.GetOverrideDouble("PLTSVR_SCALE_LOWER", s->scaleLower);
  overrides.GetOverrideDouble("PLTSVR_SCALE_UPPER", s->scaleUpper);
  overrides.GetOverrideInt("PLTSVR_MODE_EXTRACT", s->mode, 0);
  overrides.GetOverrideInt("PLTSVR_DOWNSAMPLE", s->downsample, 0);
  overrides.GetOverrideInt("PLTSVR_REF_IMAGE", s->refImage, 0);
  bool flag = false;
  // The flag counts only when the getter answers true; a key that is not given must not reset
  // solveAll to 1.
  if (overrides.GetOverrideBool("PLTSVR_ONLY_REF", flag)) s->solveAll = flag ? 0 : 1;
  if (overrides.GetOverrideBool("PLTSVR_USE_EXPECTED_RA_DEC", flag)) s->narrowSearch = flag ? 1 : 0;
  overrides.GetOverrideDouble("PLTSVR_EXPECTED_RADIUS_IN_DEG", s->searchRadius);
}

void LoadPlateSolveSettings(SETTINGS_PLATESOLVE* settings, const PlateSolveOverrideSource* overrides) {
  InitPlateSolveSettings(settings);
  // The result can be ignored: a failed read leaves the defaults set just above in place.
  ReadPlateSolveSettingsFile(GetSettingsFilePath(kPlateSolveSettingsName), settings);
  if (overrides) ApplyPlateSolveOverrides(settings, *overrides);
}

bool SavePlateSolveSettings(const SETTINGS_PLATESOLVE& settings) {
  if (!WritePlateSolveSettingsFile(BuildSettingsFilePath(kPlateSolveSettingsName, false), settings)) return false;
  WritePlateSolveSettingsFile(BuildSettingsFilePath(kPlateSolveSettingsName, true), settings);
  return true;
}
