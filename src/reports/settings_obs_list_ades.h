// The observation list's two switches, stored in "settings_obs_list_ades.dat" (common to every
// observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kObsListSettingsFileName = "settings_obs_list_ades.dat";
constexpr uint32_t kObsListSettingsVersion = 0x1FFFF;

struct SETTINGS_OBS_LIST_ADES {
  uint8_t keep_open;   // 1: an application reset leaves the window shown
  uint8_t auto_reset;  // 1: a successful submission empties the list without asking
  uint8_t reserved[54];
};

static_assert(std::is_trivially_copyable_v<SETTINGS_OBS_LIST_ADES>);
static_assert(sizeof(SETTINGS_OBS_LIST_ADES) == 56);
static_assert(offsetof(SETTINGS_OBS_LIST_ADES, auto_reset) == 1);

// All zero, then the file when it holds the current version; false otherwise.
bool ReadObsListSettings(SETTINGS_OBS_LIST_ADES& settings);
bool WriteObsListSettings(const SETTINGS_OBS_LIST_ADES& settings);
