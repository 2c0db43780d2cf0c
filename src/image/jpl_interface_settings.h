// The settings of the JPL Horizons window: "settings_jpl_interface.dat" in the application-data
// folder, a version word 0x20002 and one 576-byte record of which only the target type is used.
// The image list and the session planner read it to tell a satellite query (type 4) from others.
#pragma once

#include <cstddef>
#include <cstdint>

enum JplTargetType : int32_t {
  kJplTargetMajorBody = 0,
  kJplTargetNumber = 1,
  kJplTargetName = 2,
  kJplTargetDesignation = 3,
  kJplTargetTle = 4,
};

struct SETTINGS_JPL_INTERFACE {
  int32_t targetType = kJplTargetDesignation;
  uint8_t reserved[572] = {};
};
static_assert(sizeof(SETTINGS_JPL_INTERFACE) == 576);
static_assert(offsetof(SETTINGS_JPL_INTERFACE, reserved) == 4);

inline constexpr uint32_t kJplInterfaceSettingsVersion = 0x20002;
inline constexpr const char* kJplInterfaceSettingsFile = "settings_jpl_interface.dat";

// Defaults first; true only when the file holds version 0x20002 and the whole record.
bool LoadJPLInterfaceSettings(SETTINGS_JPL_INTERFACE* settings);
// Rewrites the file whole; false when it cannot be written.
bool SaveJPLInterfaceSettings(const SETTINGS_JPL_INTERFACE& settings);
