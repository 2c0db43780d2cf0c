// The observations window's auto-reset switch, stored in "obs_dlg.dat" in the application-data
// folder: the version word and one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kObsDlgSettingsFileName = "obs_dlg.dat";
constexpr uint32_t kObsDlgSettingsVersion = 0x1FFFF;

struct SETTINGS_OBS_DLG {
  uint8_t auto_reset;  // 1: adding the rows to the observation list empties the window
};

static_assert(std::is_trivially_copyable_v<SETTINGS_OBS_DLG>);
static_assert(sizeof(SETTINGS_OBS_DLG) == 1);

// The default (auto reset on), then the file when it holds the current version; false otherwise.
bool ReadObsDlgSettings(SETTINGS_OBS_DLG& settings);
bool WriteObsDlgSettings(const SETTINGS_OBS_DLG& settings);
