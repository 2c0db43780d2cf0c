// AppCoreSettingsTrackerHost: the tracker settings window's host over the controller.
#pragma once

#include <string>

#include "tracking/settings_tracker_host.h"

class AppCoreSettingsTrackerHost : public SettingsTrackerHost {
 public:
  bool GetOverrideBool(const std::string& key, bool& value) override;
  void ReloadSettingsTracker() override;
};
