// SETTINGS_FIND_ORB: whether orbit computations go to the computation service or to the orbit
// program installed on this computer, and that program's path. Kept in "settings_findorb.dat" of
// the application-data folder (one file for all observatory profiles) as the version word 0x1FFFF
// followed by the record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsFindOrbFileName = "settings_findorb.dat";
constexpr uint32_t kSettingsFindOrbVersion = 0x1FFFF;
constexpr int32_t kFindOrbModeOnline = 100;
constexpr int32_t kFindOrbModeLocal = 101;

struct SETTINGS_FIND_ORB {
  char path[4096];  // full path of the local program file
  int32_t mode;     // kFindOrbModeOnline or kFindOrbModeLocal

  void TerminateTexts() { path[sizeof(path) - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_FIND_ORB) == 4100);
static_assert(offsetof(SETTINGS_FIND_ORB, path) == 0);
static_assert(offsetof(SETTINGS_FIND_ORB, mode) == 4096);

// Online mode, empty path.
void SetFindOrbDefaults(SETTINGS_FIND_ORB* settings);
// Sets the defaults, then takes the file's record when its version word is 0x1FFFF; false when the
// defaults stay.
bool ReadFindOrbSettings(SETTINGS_FIND_ORB* settings);
bool WriteFindOrbSettings(const SETTINGS_FIND_ORB& settings);
// True when the stored mode is the local program.
bool IsFindOrbLocal();
