// The Z.A.Z.O. settings record and its file.
#include "tracking/settings_fast_tracker.h"

#include <cstring>

#include "core/settings_file.h"
#include "tracking/fast_search_params.h"
#include "tracking/tracker_run_options.h"

// Builds the search settings record in three ways, from defaults, from its file or from plain run
// values, and saves it. Each way zeroes the whole record before setting fields, so the reserved
// bytes have known contents when it is stored.
void InitFastTrackerSettings(SETTINGS_FAST_TRACKER* s) {
  std::memset(s, 0, sizeof(*s));
  s->speedStart = 840.0;
  s->speedStop = 960.0;
  s->paStart = 80.0;
  s->paStop = 100.0;
  s->preset = kFastPresetStandard;
}

bool LoadSettingsFastTracker(SETTINGS_FAST_TRACKER* s) {
  // Must come before the read, as the caller gets these values when the file cannot be used.
  InitFastTrackerSettings(s);
  return LoadSettings(kFastTrackerSettingsFile, kFastTrackerSettingsVersion, *s);
}

bool SaveSettingsFastTracker(const SETTINGS_FAST_TRACKER& s) {
  return SaveSettings(kFastTrackerSettingsFile, kFastTrackerSettingsVersion, s);
}

SETTINGS_FAST_TRACKER FastTrackerSettingsFrom(bool limitSpeed, double speedStart, double speedStop, bool limitPA,
                                              double paStart, double paStop, int32_t preset) {
  SETTINGS_FAST_TRACKER s;
  // The record has no member initialisers, so without this its reserved bytes would be
  // indeterminate.
  std::memset(&s, 0, sizeof s);
  // The flags are stored as bytes 0 or 1. The window's limits are kept even when its flag is off.
  s.limitSpeed = limitSpeed ? 1 : 0;
  s.speedStart = speedStart;
  s.speedStop = speedStop;
  s.limitPA = limitPA ? 1 : 0;
  s.paStart = paStart;
  s.paStop = paStop;
  s.preset = preset;
  return s;
}

SETTINGS_FAST_TRACKER FastTrackerSettingsFromRunOptions(const TrackerRunOptions& o) {
  return FastTrackerSettingsFrom(o.limitSpeed, o.speedStart, o.speedStop, o.limitPA, o.paStart, o.paStop,
                                 o.sensitivityMode);
}
