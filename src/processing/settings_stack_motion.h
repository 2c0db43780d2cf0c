// The trial motion of the stack window: speed, position angle and pixel rates at the start and at
// the end of the image set. Stored (64 bytes) after the version word 0x20000 in
// "stack_motion_conf.dat" directly in the application-data folder (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kStackMotionSettingsVersion = 0x20000;
constexpr const char* kStackMotionSettingsFile = "stack_motion_conf.dat";

struct SETTINGS_STACK_MOTION {
  double initialSpeed;  // arcseconds per minute
  double finalSpeed;
  double initialPA;     // degrees
  double finalPA;
  double initialX;      // seconds per pixel along x
  double finalX;
  double initialY;      // seconds per pixel along y
  double finalY;
};
static_assert(std::is_trivially_copyable_v<SETTINGS_STACK_MOTION>);
static_assert(sizeof(SETTINGS_STACK_MOTION) == 64);
static_assert(offsetof(SETTINGS_STACK_MOTION, initialPA) == 16);
static_assert(offsetof(SETTINGS_STACK_MOTION, initialX) == 32);
static_assert(offsetof(SETTINGS_STACK_MOTION, finalY) == 56);

// Speed 0.5, position angle 230, x rate 80 and y rate 55, at both ends.
void InitStackMotionSettings(SETTINGS_STACK_MOTION* settings);
// The defaults, then the file's record; a missing, short or foreign file keeps the defaults (false).
bool ReadStackMotionSettings(SETTINGS_STACK_MOTION* settings);
// Replaces the file through a temporary file.
bool SaveStackMotionSettings(const SETTINGS_STACK_MOTION& settings);
