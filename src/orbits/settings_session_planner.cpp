// The session planner's settings record.
#include "orbits/settings_session_planner.h"

#include <algorithm>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "orbits/planner_dates.h"

// The planner's stored fields start from a window beginning at the given time, and loading lays
// the file over these defaults. A stored record therefore brings back its own window, not one
// starting now.
SETTINGS_SESSION_PLANNER SessionPlannerDefaults(std::time_t now) {
  SETTINGS_SESSION_PLANNER s;
  std::memset(&s, 0, sizeof(s));
  s.timesUTC = 1;
  SetPlannerText(s.start, FormatPlannerDateTime(now));
  SetPlannerText(s.stop, FormatPlannerDateTime(now + 86400));
  s.stepIndex = 1;
  // The altitude limits span the full range from -90 to 90, so turning the filter on without
  // changing them excludes no altitude.
  s.minMoonAlt = s.minSunAlt = s.minTgtAlt = -90;
  s.maxMoonAlt = s.maxSunAlt = s.maxTgtAlt = 90;
  s.dateFormat = 1;
  return s;
}

namespace {

std::string PlannerSettingsPath() { return BuildSettingsFilePath(kSessionPlannerSettingsFile, false); }

}  // namespace

SETTINGS_SESSION_PLANNER LoadSessionPlannerSettings() {
  SETTINGS_SESSION_PLANNER s = SessionPlannerDefaults(std::time(nullptr));
  ReadSettingsFile(PlannerSettingsPath(), kSessionPlannerSettingsVersion, s);
  return s;
}

bool SaveSessionPlannerSettings(const SETTINGS_SESSION_PLANNER& settings) {
  return WriteSettingsFile(PlannerSettingsPath(), kSessionPlannerSettingsVersion, settings);
}

void SetPlannerText(char (&field)[128], const std::string& text) {
  std::memset(field, 0, sizeof(field));
  // At most 127 bytes are copied, so the last byte keeps the zero set above: a text of 200
  // characters is cut to 127 and still terminated.
  std::memcpy(field, text.data(), std::min(text.size(), sizeof(field) - 1));
}
