// SETTINGS_IMG_MGR, the image list's settings record in "settings_img_mgr.dat".
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kImgMgrSettingsFile = "settings_img_mgr.dat";
constexpr uint32_t kImgMgrSettingsVersion = 0x1FFFF;

// 112 bytes stored raw; every byte but the follow flag is reserved and zero.
struct SETTINGS_IMG_MGR {
  uint8_t reserved0[72];
  uint8_t followObject;  // "Follow Object on Selection": 1 on, 0 off
  uint8_t reserved1[39];
};
static_assert(sizeof(SETTINGS_IMG_MGR) == 112);
static_assert(offsetof(SETTINGS_IMG_MGR, followObject) == 72);

// All zero with the follow flag on.
void ResetImgMgrSettings(SETTINGS_IMG_MGR& settings);
// The defaults, then the file of the application-data folder when its version word is
// kImgMgrSettingsVersion; false (defaults kept) for a missing, short or foreign file.
bool ReadImgMgrSettings(SETTINGS_IMG_MGR& settings);
// Writes the version word and the record; false when the file cannot be written.
bool WriteImgMgrSettings(const SETTINGS_IMG_MGR& settings);
