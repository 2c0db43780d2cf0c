// Settings of the object profile window: refresh mode, aperture overlay, zoom and the half
// Gaussian switch. Stored after the version word in "settings_obj_profile.dat" in the
// application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kObjProfileSettingsVersion = 0x20000;
constexpr const char* kObjProfileSettingsFile = "settings_obj_profile.dat";

struct SETTINGS_OBJ_PROFILE {
  int32_t refreshMode = 0;  // 0 manual, 1..4 every 100, 200, 400 or 800 ms
  uint8_t overlayApertures = 0;
  uint8_t padding0[3] = {};
  double reserved0[4] = {};
  int32_t zoom = 2;  // 1, 2, 3: 8, 16, 32 view pixels per image pixel; any other value draws as 16
  int32_t reserved1[3] = {};
  uint8_t halfGaussian = 0;
  uint8_t reserved2[3] = {};
  uint8_t padding1[4] = {};

  static constexpr size_t kFlagOffsets[] = {4, 56};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_OBJ_PROFILE>);
static_assert(sizeof(SETTINGS_OBJ_PROFILE) == 64);
static_assert(offsetof(SETTINGS_OBJ_PROFILE, overlayApertures) == 4);
static_assert(offsetof(SETTINGS_OBJ_PROFILE, reserved0) == 8);
static_assert(offsetof(SETTINGS_OBJ_PROFILE, zoom) == 40);
static_assert(offsetof(SETTINGS_OBJ_PROFILE, halfGaussian) == 56);

// The stored record over the defaults (a stored zoom of 0 reads as 2); false (defaults kept) for
// a missing, short or foreign file.
bool ReadObjProfileSettings(SETTINGS_OBJ_PROFILE* settings);
bool WriteObjProfileSettings(const SETTINGS_OBJ_PROFILE& settings);
// View pixels per image pixel of a zoom value.
int ObjProfileZoomScale(int zoom);
