// The merge settings: the largest time difference within a group of merged images. Stored
// (16,456 bytes) after the version word 0x1FFFF in "settings_merge_images.dat" directly in the
// application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kMergeImagesSettingsVersion = 0x1FFFF;
constexpr const char* kMergeImagesSettingsFile = "settings_merge_images.dat";

struct SETTINGS_MERGE_IMAGES {
  double maxDeltaTime;     // seconds
  int32_t cmdLineOption;   // set by a command-line merge; the merge does not read it
  uint8_t reserved[16444];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_MERGE_IMAGES>);
static_assert(sizeof(SETTINGS_MERGE_IMAGES) == 16456);
static_assert(offsetof(SETTINGS_MERGE_IMAGES, cmdLineOption) == 8);
static_assert(offsetof(SETTINGS_MERGE_IMAGES, reserved) == 12);

// 2.0 seconds, option 4, the rest zero.
void InitMergeImagesSettings(SETTINGS_MERGE_IMAGES* settings);
