// SETTINGS_APPLY_TRANSFORMS, the options of the apply-transforms window and engine, kept in
// "settings_apply_transforms.dat" in the application-data folder (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kApplyTransformsVersion = 0x20000;
constexpr const char* kApplyTransformsSettingsFile = "settings_apply_transforms.dat";

// The method setting; each value also names the candidates it allows (Automatic allows all).
enum class TransformMethod : int32_t { kAavso = 0, kAlternate = 1, kClassic = 2, kAutomatic = 3 };

struct SETTINGS_APPLY_TRANSFORMS {
  char coefficientsPath[4096];
  uint8_t appendNotes;
  uint8_t showInputLines;
  uint8_t padding[2];
  int32_t coefficientsFromFile;  // 1: the coefficients file; 0: embedded in the observation text
  int32_t method;                // TransformMethod
  uint8_t reserved[60];

  void TerminateTexts() { coefficientsPath[sizeof coefficientsPath - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_APPLY_TRANSFORMS) == 4168);
static_assert(offsetof(SETTINGS_APPLY_TRANSFORMS, appendNotes) == 4096);
static_assert(offsetof(SETTINGS_APPLY_TRANSFORMS, showInputLines) == 4097);
static_assert(offsetof(SETTINGS_APPLY_TRANSFORMS, coefficientsFromFile) == 4100);
static_assert(offsetof(SETTINGS_APPLY_TRANSFORMS, method) == 4104);
static_assert(offsetof(SETTINGS_APPLY_TRANSFORMS, reserved) == 4108);

// All zero with the coefficients taken from the file.
SETTINGS_APPLY_TRANSFORMS DefaultApplyTransformsSettings();
// Reads the file over `settings`; another version word or a missing file leaves it as it was.
bool LoadApplyTransformsSettings(SETTINGS_APPLY_TRANSFORMS& settings);
bool SaveApplyTransformsSettings(const SETTINGS_APPLY_TRANSFORMS& settings);
