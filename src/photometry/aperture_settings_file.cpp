// Reading and writing the aperture record's file.
#include "photometry/aperture_settings_file.h"

#include <array>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Stores the aperture record under a version word and upgrades two older layouts on reading.
// ReadSettingsFile receives the current version plus a table of older ones, each with its size and
// a converter that builds a full current record.
constexpr size_t kShapesLayoutSize = 88;
constexpr size_t kCircleLayoutSize = 24;
// The 88-byte layout is copied as a prefix of today's record, so a field added or resized up to
// shape must stop the build.
static_assert(offsetof(APERTURE_SETTINGS, shape) + sizeof(APERTURE_SETTINGS::shape) == kShapesLayoutSize);

void ConvertApertureShapesLayout(std::span<const uint8_t> bytes, APERTURE_SETTINGS& s) {
  // Defaults go in first; the copy then covers only the leading 88 bytes, leaving later fields at
  // their defaults.
  InitApertureSettings(&s);
  std::memcpy(&s, bytes.data(), kShapesLayoutSize);
  s.sameAperture = 1;
}

void ConvertApertureCircleLayout(std::span<const uint8_t> bytes, APERTURE_SETTINGS& s) {
  double v[3];
  std::memcpy(v, bytes.data(), sizeof v);
  InitApertureSettings(&s);
  for (int k = 0; k < 2; ++k) {
    // Both kinds receive the one stored circle: values 5, 2, 9 give radii 5, dead zone 2 and
    // annulus 9.
    s.radius1[k] = s.radius2[k] = v[0];
    s.rotation[k] = 0;
    s.deadZone[k] = v[1];
    s.skyAnnulus[k] = v[2];
    s.shape[k] = APERTURE_CIRCLE;
  }
  s.sameAperture = 1;
}

constexpr std::array<SettingsLayout<APERTURE_SETTINGS>, 2> kApertureOlderLayouts = {{
    {kApertureSettingsVersionShapes, kShapesLayoutSize, ConvertApertureShapesLayout},
    {kApertureSettingsVersionCircle, kCircleLayoutSize, ConvertApertureCircleLayout},
}};

}  // namespace

bool ReadApertureSettingsFile(const std::string& path, APERTURE_SETTINGS* settings) {
  return ReadSettingsFile<APERTURE_SETTINGS>(path, kApertureSettingsVersion, *settings,
                                             std::span<const SettingsLayout<APERTURE_SETTINGS>>(kApertureOlderLayouts));
}

bool WriteApertureSettingsFile(const std::string& path, const APERTURE_SETTINGS& settings) {
  return WriteSettingsFile(path, kApertureSettingsVersion, settings);
}

std::string ApertureSettingsFilePath() { return GetAppDataDir() + "/" + kApertureSettingsFileName; }
