// The two settings files of the variable stars: the window's (viewer marks, VizieR mirror) and the
// settings window's (sources, Gaia file, limiting magnitude).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsVariableStarsFile = "settings_variable_stars.dat";
constexpr uint32_t kSettingsVariableStarsVersion = 0x20000;
constexpr const char* kSettingsVariableStars2File = "settings_variable_stars2.dat";
constexpr uint32_t kSettingsVariableStars2Version = 0x1FFFF;

struct SETTINGS_VARIABLE_STARS {
  bool showInViewer = true;   // the image viewer draws the variable stars
  uint8_t reserved1[3] = {};
  int32_t server = 0;         // VizieR mirror 0 ... 8
  uint8_t reserved2[56] = {};
  static constexpr size_t kFlagOffsets[] = {0};
};
static_assert(sizeof(SETTINGS_VARIABLE_STARS) == 64);
static_assert(offsetof(SETTINGS_VARIABLE_STARS, server) == 4);

struct SETTINGS_VARIABLE_STARS2 {
  char gaiaPath[4096] = {};   // the offline Gaia variable-star file
  double limitMag = 18.0;
  bool online = true;         // query VSX through VizieR
  bool offlineGaia = false;   // read the Gaia file
  bool useLimitMag = false;
  uint8_t reserved[5] = {};
  static constexpr size_t kFlagOffsets[] = {4104, 4105, 4106};
  void TerminateTexts() { gaiaPath[sizeof gaiaPath - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_VARIABLE_STARS2) == 4112);
static_assert(offsetof(SETTINGS_VARIABLE_STARS2, limitMag) == 4096);
static_assert(offsetof(SETTINGS_VARIABLE_STARS2, online) == 4104);
static_assert(offsetof(SETTINGS_VARIABLE_STARS2, useLimitMag) == 4106);

// Each read starts from the defaults and takes only a file of its version word.
void ReadSettingsVariableStars(SETTINGS_VARIABLE_STARS* settings);
bool WriteSettingsVariableStars(const SETTINGS_VARIABLE_STARS& settings);
void ReadSettingsVariableStars2(SETTINGS_VARIABLE_STARS2* settings);
bool WriteSettingsVariableStars2(const SETTINGS_VARIABLE_STARS2& settings);
