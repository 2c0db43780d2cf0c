// What the track navigator settings window asks of the program: an open navigator takes a copy of
// the record and, when asked, rebuilds its table.
#pragma once

#include "tracking/settings_track_navigator.h"

class SettingsTrackNavigatorHost {
 public:
  virtual ~SettingsTrackNavigatorHost() = default;
  // Nothing when no navigator is open.
  virtual void ApplyToNavigator(const SETTINGS_TRACK_NAVIGATOR& settings, bool rebuildTable) = 0;
};
