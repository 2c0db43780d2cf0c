// TEST_TARGET_SETTINGS: the grid, brightness, width and motion of injected synthetic targets,
// stored in "test_target_conf.dat" (version word 0x20000, then the 136-byte record), and the run
// options a plug-in hands to an injection run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kTestTargetFileName = "test_target_conf.dat";
constexpr uint32_t kTestTargetVersion = 0x20000;

struct TEST_TARGET_SETTINGS {
  double Pct_Offset_X;  // grid centre, percent of half the width from the image centre
  double Pct_Offset_Y;
  int32_t Spacing_X;    // pixels between columns
  int32_t Spacing_Y;
  int32_t Num_Tgts_X;
  int32_t Num_Tgts_Y;
  double Target_SNR;
  double Target_FWHM;   // arcseconds, or pixels with Unit_Pixels_FWHM
  int32_t Pixels_X;     // total motion from the first to the last image (pixel movement)
  int32_t Pixels_Y;
  double Speed;         // arcseconds per minute (speed and position angle)
  double PA;            // degrees
  int32_t Motion_Type;  // 0 speed and PA, otherwise pixel movement
  uint8_t Simulate_Streak;
  uint8_t Unit_Pixels_FWHM;
  uint8_t reserved78[58];
};
static_assert(sizeof(TEST_TARGET_SETTINGS) == 136);
static_assert(offsetof(TEST_TARGET_SETTINGS, Pct_Offset_Y) == 8);
static_assert(offsetof(TEST_TARGET_SETTINGS, Spacing_X) == 16);
static_assert(offsetof(TEST_TARGET_SETTINGS, Spacing_Y) == 20);
static_assert(offsetof(TEST_TARGET_SETTINGS, Num_Tgts_X) == 24);
static_assert(offsetof(TEST_TARGET_SETTINGS, Num_Tgts_Y) == 28);
static_assert(offsetof(TEST_TARGET_SETTINGS, Target_SNR) == 32);
static_assert(offsetof(TEST_TARGET_SETTINGS, Target_FWHM) == 40);
static_assert(offsetof(TEST_TARGET_SETTINGS, Pixels_X) == 48);
static_assert(offsetof(TEST_TARGET_SETTINGS, Pixels_Y) == 52);
static_assert(offsetof(TEST_TARGET_SETTINGS, Speed) == 56);
static_assert(offsetof(TEST_TARGET_SETTINGS, PA) == 64);
static_assert(offsetof(TEST_TARGET_SETTINGS, Motion_Type) == 72);
static_assert(offsetof(TEST_TARGET_SETTINGS, Simulate_Streak) == 76);
static_assert(offsetof(TEST_TARGET_SETTINGS, Unit_Pixels_FWHM) == 77);
static_assert(offsetof(TEST_TARGET_SETTINGS, reserved78) == 78);

// Bytes of the record that the run options repeat, Pct_Offset_X through Unit_Pixels_FWHM.
constexpr size_t kTestTargetOptionBytes = offsetof(TEST_TARGET_SETTINGS, reserved78);

// What a plug-in hands to an injection run: the settings fields, then the output-folder override.
struct TEST_TARGET_OPTIONS {
  TEST_TARGET_SETTINGS fields;  // only the first kTestTargetOptionBytes are read
  uint8_t Override_Output_Dir = 0;
  std::string Path_Output_Dir;
};

// Every byte zero, then the built-in defaults: 10 x 10 targets 20 pixels apart, SNR 3, FWHM 3,
// 100 pixels of motion per axis, 0.5 arcseconds per minute at 220 degrees.
void ResetTestTargetSettings(TEST_TARGET_SETTINGS& settings);
// True and the record read when the file opens and holds version 0x20000 and the whole record;
// otherwise false with the record untouched.
bool LoadTestTargetSettings(TEST_TARGET_SETTINGS& settings);
bool SaveTestTargetSettings(const TEST_TARGET_SETTINGS& settings);
// The option fields from the settings, the override cleared.
void TestTargetOptionsFromSettings(const TEST_TARGET_SETTINGS& settings, TEST_TARGET_OPTIONS& options);
// Copies the option fields (through Unit_Pixels_FWHM) over the settings.
void ApplyTestTargetOptions(const TEST_TARGET_OPTIONS& options, TEST_TARGET_SETTINGS& settings);
