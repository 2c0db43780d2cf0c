// The session planner's stored fields: observing window, step, local offset, altitude filter and
// date format, in "settings_session_planner.dat" of the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

constexpr uint32_t kSessionPlannerSettingsVersion = 0x20002;
inline constexpr const char* kSessionPlannerSettingsFile = "settings_session_planner.dat";

struct SETTINGS_SESSION_PLANNER {
  uint8_t timesUTC;        // 1: start and stop texts are UTC, 0: local time
  char start[128];         // "YYYY-MM-DD HH:MM:SS"
  char stop[128];
  uint8_t reserved1[3];
  int32_t stepIndex;       // 0 one minute, 1 ten minutes, 2 sixty minutes
  int32_t hourOffset;      // local = UTC + offset
  int32_t filterOn;
  double minMoonAlt;
  double maxMoonAlt;
  double minSunAlt;
  double maxSunAlt;
  double minTgtAlt;
  double maxTgtAlt;
  int32_t dateFormat;      // 1 calendar, 0 year, month and decimal day
  uint8_t reserved2[52];

  void TerminateTexts() {
    start[sizeof(start) - 1] = '\0';
    stop[sizeof(stop) - 1] = '\0';
  }
};
static_assert(sizeof(SETTINGS_SESSION_PLANNER) == 376);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, start) == 1);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, stop) == 129);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, stepIndex) == 260);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, hourOffset) == 264);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, filterOn) == 268);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, minMoonAlt) == 272);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, maxMoonAlt) == 280);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, minSunAlt) == 288);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, maxSunAlt) == 296);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, minTgtAlt) == 304);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, maxTgtAlt) == 312);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, dateFormat) == 320);
static_assert(offsetof(SETTINGS_SESSION_PLANNER, reserved2) == 324);

// The defaults with the window from now (UTC seconds since 1970) to one day later.
SETTINGS_SESSION_PLANNER SessionPlannerDefaults(std::time_t now);
// Makes the defaults for the current time, then reads the file; a missing file or another version
// keeps the defaults.
SETTINGS_SESSION_PLANNER LoadSessionPlannerSettings();
bool SaveSessionPlannerSettings(const SETTINGS_SESSION_PLANNER& settings);
// Copies text into a start or stop field, keeping at most 127 characters.
void SetPlannerText(char (&field)[128], const std::string& text);
