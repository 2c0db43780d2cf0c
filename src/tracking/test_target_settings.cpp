// Defaults, file and run options of the synthetic test-target settings.
#include "tracking/test_target_settings.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Handles the target settings as one fixed-layout record that is reset to defaults, read or
// written whole under a version word at a single shared path, or overwritten in part by run
// options.
std::string TestTargetSettingsPath() { return BuildSettingsFilePath(kTestTargetFileName, false); }

}  // namespace

void ResetTestTargetSettings(TEST_TARGET_SETTINGS& s) {
  // Fields not set below stay 0, which means a centred grid, speed and angle motion, FWHM in
  // arcseconds and no streaks.
  std::memset(&s, 0, sizeof s);
  s.Spacing_X = 20;
  s.Spacing_Y = 20;
  s.Num_Tgts_X = 10;
  s.Num_Tgts_Y = 10;
  s.Target_SNR = 3.0;
  s.Target_FWHM = 3.0;
  s.Pixels_X = 100;
  s.Pixels_Y = 100;
  s.Speed = 0.5;
  s.PA = 220.0;
}

bool LoadTestTargetSettings(TEST_TARGET_SETTINGS& settings) {
  return ReadSettingsFile(TestTargetSettingsPath(), kTestTargetVersion, settings);
}

bool SaveTestTargetSettings(const TEST_TARGET_SETTINGS& settings) {
  return WriteSettingsFile(TestTargetSettingsPath(), kTestTargetVersion, settings);
}

void TestTargetOptionsFromSettings(const TEST_TARGET_SETTINGS& settings, TEST_TARGET_OPTIONS& options) {
  std::memset(&options.fields, 0, sizeof options.fields);
  std::memcpy(&options.fields, &settings, kTestTargetOptionBytes);
  options.Override_Output_Dir = 0;
}

void ApplyTestTargetOptions(const TEST_TARGET_OPTIONS& options, TEST_TARGET_SETTINGS& settings) {
  // Copies the first 78 of the 136 bytes, so the reserved tail of the target record survives.
  std::memcpy(&settings, &options.fields, kTestTargetOptionBytes);
}
