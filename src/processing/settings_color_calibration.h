// The colour balance the image viewer applies to colour pictures while the colour calibration
// window is open: top-end balance, multiply and add per channel. Stored only on request, byte for
// byte (144 bytes) after the version word in one of two slot files in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr uint32_t kColorCalibrationVersion = 0x1FFFF;

struct SETTINGS_COLOR_CALIBRATION {
  uint8_t topEndOn;
  uint8_t multiplyOn;
  uint8_t addOn;
  uint8_t padding[5];
  double mulR, mulG, mulB;
  double addR, addG, addB;
  double topB, topG, topR;  // top-end amounts, stored blue first
  double intensity;         // top-end threshold factor
  uint8_t reserved[56];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COLOR_CALIBRATION>);
static_assert(sizeof(SETTINGS_COLOR_CALIBRATION) == 144);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, multiplyOn) == 1);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, addOn) == 2);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, mulR) == 8);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, addR) == 32);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, topB) == 56);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, topG) == 64);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, topR) == 72);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, intensity) == 80);
static_assert(offsetof(SETTINGS_COLOR_CALIBRATION, reserved) == 88);

// The three switches on, multipliers 1.0, every other byte zero.
void InitColorCalibrationSettings(SETTINGS_COLOR_CALIBRATION* settings);
// "settings_color_calibration<slot>.dat".
std::string ColorCalibrationSlotFile(int slot);
// The slot file's record into settings when its version word is 0x1FFFF; false (settings
// untouched) for a missing, short or foreign file.
bool ReadColorCalibrationSlot(int slot, SETTINGS_COLOR_CALIBRATION* settings);
// Writes the version word and the record through a temporary file; false when it failed.
bool SaveColorCalibrationSlot(int slot, const SETTINGS_COLOR_CALIBRATION& settings);
