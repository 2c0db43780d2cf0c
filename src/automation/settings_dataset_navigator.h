// SETTINGS_DATASET_NAVIGATOR, the root folder last loaded and the minimum confidence of the dataset
// navigator; kept in "settings_dataset_navigator.dat" of the application-data folder: a version
// word and 4,160 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kDatasetNavigatorSettingsFile = "settings_dataset_navigator.dat";
constexpr uint32_t kDatasetNavigatorSettingsVersion = 0x20003;

struct SETTINGS_DATASET_NAVIGATOR {
  char rootPath[4096];    // NUL-terminated
  int32_t minConfidence;  // 4 High, 3 Medium, 2 Low, 1 None
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_DATASET_NAVIGATOR) == 4160);
static_assert(offsetof(SETTINGS_DATASET_NAVIGATOR, minConfidence) == 4096);
static_assert(offsetof(SETTINGS_DATASET_NAVIGATOR, reserved) == 4100);

// Empty root, minimum confidence Low.
SETTINGS_DATASET_NAVIGATOR DefaultDatasetNavigatorSettings();
// The defaults, then the file when its version word is 0x20003.
void LoadDatasetNavigatorSettings(SETTINGS_DATASET_NAVIGATOR* settings);
bool SaveDatasetNavigatorSettings(const SETTINGS_DATASET_NAVIGATOR& settings);
