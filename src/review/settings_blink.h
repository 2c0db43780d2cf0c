// SETTINGS_BLINK: the blink window's rate and follow flag, kept in "blink_conf.dat" of the
// application-data folder as the version word 0x20000 followed by the 5-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsBlinkFileName = "blink_conf.dat";
constexpr uint32_t kSettingsBlinkVersion = 0x20000;

#pragma pack(push, 1)
struct SETTINGS_BLINK {
  int32_t rateIndex;  // into the rate list, 5 = "250 ms"
  uint8_t follow;     // 1: the viewer is centred on each stack's target
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_BLINK) == 5);
static_assert(offsetof(SETTINGS_BLINK, rateIndex) == 0);
static_assert(offsetof(SETTINGS_BLINK, follow) == 4);

// Rate "250 ms", follow off.
void ResetSettingsBlink(SETTINGS_BLINK& settings);
// The defaults, then the file when its version word is 0x20000 and it holds the whole record;
// a rate outside the list becomes the default. True when read.
bool LoadSettingsBlink(SETTINGS_BLINK& settings);
bool SaveSettingsBlink(const SETTINGS_BLINK& settings);
