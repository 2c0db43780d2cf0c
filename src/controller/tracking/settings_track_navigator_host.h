// AppCoreSettingsTrackNavigatorHost: the track navigator settings window's host over the
// controller, which hands the record to an open navigator.
#pragma once

#include "tracking/settings_track_navigator_host.h"

class AppCoreSettingsTrackNavigatorHost : public SettingsTrackNavigatorHost {
 public:
  void ApplyToNavigator(const SETTINGS_TRACK_NAVIGATOR& settings, bool rebuildTable) override;
};
